// The registry store and the members that use it: OpenZhuCeBiao's reads and writes and the file
// association written by Associate.
#include "TarnixTesting.h"

#include <tarnix/RegistryStore.h>

#include <gtest/gtest.h>

using namespace tarnix;
using namespace tarnixtest;

namespace {

// Each test gets a new _clsFileAndRegProcess, and it checks results by reading the store file at
// registryPath() rather than any in-memory state.
class Registry : public ::testing::Test {
protected:
    // Loads the store from disk on every call, so each check sees what the last write actually
    // saved.
    RegistryTree tree() const { return RegistryStore(registryPath()).load(); }
    ComPtr<_clsFileAndRegProcess> files = newFileAndRegProcess();
};

} // namespace

TEST_F(Registry, WritesAlwaysGoBelowLocalMachineAndReadsUseTheGivenRoot)
{
    std::u16string info = u"写入的值";
    // The first argument picks a write. The HKEY_CURRENT_USER root is passed but not used for
    // writes, and the call still returns VARIANT_TRUE.
    EXPECT_EQ(files->OpenZhuCeBiao(VARIANT_TRUE, info, u"Folder", Variant(u"Software\\Quorvel\\Write"), HKEY_CURRENT_USER),
        VARIANT_TRUE);
    // The store treats the long root name and the short form (HKLM, HKCU) as the same key, as the
    // later checks use both.
    EXPECT_EQ(tree().value("HKEY_LOCAL_MACHINE\\Software\\Quorvel\\Write", "Folder"), "写入的值");
    EXPECT_FALSE(tree().keyExists("HKEY_CURRENT_USER\\Software\\Quorvel\\Write"));

    std::u16string read;
    // With no root given, the read comes from the key the write just filled, even though the key
    // path and value name are lowercase here.
    files->OpenZhuCeBiao(VARIANT_FALSE, read, u"folder", Variant(u"software\\quorvel\\write"));
    EXPECT_EQ(read, u"写入的值") << "keys and value names match in any letter case";

    // Writes straight into the store under HKCU, bypassing OpenZhuCeBiao, so that the next read
    // can show a read follows the root it is given.
    RegistryStore(registryPath()).setValue("HKCU\\Software\\Quorvel\\User", "Theme", "dark");
    files->OpenZhuCeBiao(VARIANT_FALSE, read, u"Theme", Variant(u"Software\\Quorvel\\User"), HKEY_CURRENT_USER);
    EXPECT_EQ(read, u"dark");
}

TEST_F(Registry, FailedReadsLeave255Blanks)
{
    std::u16string read = u"before";
    // A read of a missing key still returns VARIANT_TRUE, so the 255 blanks in the result are the
    // only sign that it failed.
    EXPECT_EQ(files->OpenZhuCeBiao(VARIANT_FALSE, read, u"Missing", Variant(u"Software\\Nowhere")), VARIANT_TRUE);
    EXPECT_EQ(read, std::u16string(255, u' '));

    read = u"before";
    // Without a subkey argument the default is DefaultSubKey, which stands for ProcessKeyName.
    // That name is unset on this instance, so the read fails.
    files->OpenZhuCeBiao(VARIANT_FALSE, read, u"ProfileName"); // DefaultSubKey, ProcessKeyName empty
    EXPECT_EQ(read, std::u16string(255, u' '));

    read = u"before";
    files->OpenZhuCeBiao(VARIANT_FALSE, read, u"Folder", Variant(u"Software\\Quorvel\\Write"), static_cast<RegRootKey>(7));
    EXPECT_EQ(read, std::u16string(255, u' ')) << "not a root key";
}

TEST_F(Registry, DefaultSubKeyMeansProcessKeyName)
{
    // Once a name is set, both the default subkey and this call's write resolve to it, and no key
    // literally named DefaultSubKey is created.
    files->ProcessKeyName(Variant(u"Software\\Quorvel\\ByName"));
    std::u16string value = u"v1";
    files->OpenZhuCeBiao(VARIANT_TRUE, value, u"Item");
    EXPECT_EQ(tree().value("HKLM\\Software\\Quorvel\\ByName", "Item"), "v1");
    EXPECT_FALSE(tree().keyExists("HKLM\\DefaultSubKey"));

    // A new instance has no ProcessKeyName, so its default-subkey write is skipped silently.
    auto unnamed = newFileAndRegProcess();
    std::u16string other = u"v2";
    unnamed->OpenZhuCeBiao(VARIANT_TRUE, other, u"Item");
    EXPECT_FALSE(tree().keyExists("HKLM\\DefaultSubKey")) << "without a key name nothing is written";
}

TEST_F(Registry, AssociateWritesTheShellKeysInOrder)
{
    // Adds a stale entry "b" to the OpenWithList first. It can only disappear if Associate deletes
    // the whole list before writing its own "a".
    RegistryStore(registryPath()).update([](RegistryTree& t) {
        t.setValue("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.vdn\\OpenWithList", "b", "old");
    });
    // The arguments are the extension, the class name it maps to, the program path and the
    // description, and each one is checked below where it lands.
    files->Associate(u".vdn", u"VelmoraDown.News", u"/opt/velmora/velmoradown", u"Velmora news");
    const RegistryTree t = tree();
    const std::string fileExts = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.vdn";
    EXPECT_EQ(t.value("HKCR\\.vdn", ""), "VelmoraDown.News");
    EXPECT_EQ(t.value("HKCR\\VelmoraDown.News", ""), "Velmora news");
    EXPECT_EQ(t.value("HKCR\\VelmoraDown.News\\DefaultIcon", ""), "/opt/velmora/velmoradown");
    // The open command is the program path followed by " %L".
    EXPECT_EQ(t.value("HKCR\\VelmoraDown.News\\shell\\open\\command", ""), "/opt/velmora/velmoradown %L");
    EXPECT_EQ(t.value(fileExts, "Application"), "/opt/velmora/velmoradown");
    EXPECT_EQ(t.value(fileExts + "\\OpenWithList", "a"), "/opt/velmora/velmoradown");
    // value() gives a result that tests false when the value is absent.
    EXPECT_FALSE(t.value(fileExts + "\\OpenWithList", "b")) << "the old list was deleted first";
}

TEST(RegistryStoreFormat, TextRoundTripsAndToleratesDamage)
{
    RegistryTree tree;
    // The name and data contain quotes, backslashes and a newline, so the text form must escape
    // them to round-trip.
    tree.setValue("HKLM\\Software\\Odd", "quote\"and\\slash", "line1\nline2 \"q\" \\ end");
    tree.setValue("HKLM\\Software\\Odd", "", "default");
    tree.createKey("HKCR\\Empty\\Key");
    RegistryTree again = RegistryTree::parse(tree.serialize());
    EXPECT_EQ(again.value("HKEY_LOCAL_MACHINE\\Software\\Odd", "quote\"and\\slash"), "line1\nline2 \"q\" \\ end");
    EXPECT_EQ(again.value("HKEY_LOCAL_MACHINE\\Software\\Odd", ""), "default");
    EXPECT_TRUE(again.keyExists("HKEY_CLASSES_ROOT\\Empty\\Key"));
    // Creating Empty\Key also makes its parent Empty exist.
    EXPECT_TRUE(again.keyExists("HKEY_CLASSES_ROOT\\Empty")) << "a parent of a key exists";
    EXPECT_FALSE(again.deleteKey("HKCR\\Empty")) << "a key with subkeys is not deleted alone";

    // In the text form "@" names a key's default value. The garbage and unterminated lines are
    // skipped without losing the rest of the section, and the section under the unknown root
    // "Nowhere" is dropped.
    const RegistryTree damaged = RegistryTree::parse("[HKLM\\A]\ngarbage line\n\"unterminated=\"x\n@=\"ok\"\n[Nowhere\\B]\n@=\"lost\"\n");
    EXPECT_EQ(damaged.value("HKLM\\A", ""), "ok");
    EXPECT_FALSE(damaged.keyExists("Nowhere\\B"));
}

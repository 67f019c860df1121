// The component model end to end: classes created by class id through the registry store and
// the loaded library, called through their interfaces, released; registration and unloading.
#include "TarnixTesting.h"

#include <tarnix/RegistryStore.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>

using namespace tarnix;
using namespace tarnixtest;

TEST(Component, BothClassesAreCreatedByClassIdAndCalledThroughTheirInterfaces)
{
    // With no live objects the library reports that it may be unloaded; any live object turns that
    // into S_FALSE.
    EXPECT_EQ(libraryCanUnloadNow(), S_OK);
    {
        ComPtr<_clsFileAndRegProcess> files = newFileAndRegProcess();
        ComPtr<_clsOftenUseFunction> tools = newOftenUseFunction();
        ASSERT_TRUE(files);
        ASSERT_TRUE(tools);
        EXPECT_EQ(libraryCanUnloadNow(), S_FALSE);

        // changeSql doubles each single quote, so the text can sit inside an SQL string literal.
        EXPECT_EQ(files->changeSql(u"it's"), u"it''s");
        EXPECT_EQ(tools->SearchStringMiddle(u"<b>x</b>", u"<b>", u"</b>"), std::vector<std::u16string> {u"x"});

        // Both interfaces answer for IDispatch and IUnknown, and not for each other.
        EXPECT_TRUE(files.as<IDispatch>());
        EXPECT_TRUE(tools.as<IUnknown>());
        EXPECT_FALSE(files.as<_clsOftenUseFunction>());
        // Starting at 1 shows that the call overwrites the count with 0.
        std::uint32_t typeInfoCount = 1;
        EXPECT_EQ(tools->GetTypeInfoCount(&typeInfoCount), S_OK);
        EXPECT_EQ(typeInfoCount, 0u);

        // Releasing one of the two objects still leaves the other holding the library; only
        // leaving the scope releases the last one.
        files.reset();
        EXPECT_EQ(libraryCanUnloadNow(), S_FALSE) << "one object still lives";
    }
    EXPECT_EQ(libraryCanUnloadNow(), S_OK);
}

// Each creation yields a separate object whose state is its own.
TEST(Component, EachCallerGetsItsOwnInstance)
{
    ComPtr<_clsFileAndRegProcess> first = newFileAndRegProcess();
    ComPtr<_clsFileAndRegProcess> second = newFileAndRegProcess();
    EXPECT_NE(first.get(), second.get());
    first->ProcessKeyName(Variant(u"Software\\First"));
    // The second object never got a key name, so reading it throws although the first object has
    // one.
    EXPECT_THROW(second->ProcessKeyName(), tarnix::Error);
}

TEST(Component, ClassFactoryLockKeepsTheLibraryAndRefusesAggregation)
{
    // RTLD_NOLOAD returns the handle of the library the sandbox has already loaded and will not
    // load a second copy.
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(
        ::dlsym(::dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD), "DllGetClassObject"));
    ASSERT_NE(getClassObject, nullptr);
    void* pointer = nullptr;
    ASSERT_EQ(getClassObject(CLSID_clsOftenUseFunction, IID_IClassFactory, &pointer), S_OK);
    auto* factory = static_cast<IClassFactory*>(pointer);
    // A server lock counts like a live object: while it is held the library may not be unloaded.
    EXPECT_EQ(factory->LockServer(true), S_OK);
    EXPECT_EQ(libraryCanUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->LockServer(false), S_OK);
    EXPECT_EQ(libraryCanUnloadNow(), S_OK);

    ComPtr<_clsOftenUseFunction> outer = newOftenUseFunction();
    void* object = nullptr;
    // Passing a non-null outer object asks for aggregation, which the factory refuses.
    EXPECT_EQ(factory->CreateInstance(outer.get(), IID__clsOftenUseFunction, &object), CLASS_E_NOAGGREGATION);
    // The clsOftenUseFunction factory does not provide the other class's interface, and the output
    // pointer stays null.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID__clsFileAndRegProcess, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    factory->Release();

    // An interface id passed as a class id names no class of the library.
    EXPECT_EQ(getClassObject(IID_IDispatch, IID_IClassFactory, &pointer), CLASS_E_CLASSNOTAVAILABLE);
}

TEST(Component, RegistrationRecordsTheLibraryAndUnregistrationRemovesIt)
{
    RegistryStore store(registryPath());
    const std::string inproc = "HKCR\\CLSID\\{B785C5E8-08D1-464A-8443-C08D247BF3E9}\\InprocServer32";
    char resolved[PATH_MAX];
    // The store records the resolved path of the library, so the expected value goes through
    // realpath as well.
    ASSERT_NE(::realpath(kLibraryPath.c_str(), resolved), nullptr);
    EXPECT_EQ(store.queryValue(inproc, ""), std::string(resolved));
    EXPECT_EQ(store.queryValue(inproc, "ThreadingModel"), "Apartment");
    EXPECT_EQ(store.queryValue("HKEY_CLASSES_ROOT\\Tarnix.clsOftenUseFunction\\Clsid", ""),
        "{5E02387F-B902-4EFA-B519-1E98DCFA2286}");
    EXPECT_EQ(store.queryValue("HKEY_CLASSES_ROOT\\Interface\\{F049EAE1-5F4B-4BE1-A470-5EA2C6EFBB49}", ""),
        "_clsFileAndRegProcess");
    EXPECT_EQ(store.queryValue("HKEY_CLASSES_ROOT\\TypeLib\\{E5BAB338-2DBF-4923-9A86-1FED0DC26D5C}\\2.f", ""),
        "Quorvel SoftWare Files And Regvalue Process Type Library");

    // Once unregistered, creation fails with error 429; registering again restores the class for
    // the tests that follow in the same run.
    ASSERT_EQ(unregisterLibrary(), S_OK);
    EXPECT_FALSE(store.load().keyExists("HKCR\\CLSID\\{B785C5E8-08D1-464A-8443-C08D247BF3E9}"));
    EXPECT_FALSE(store.load().keyExists("HKCR\\TypeLib\\{E5BAB338-2DBF-4923-9A86-1FED0DC26D5C}"));
    try {
        newOftenUseFunction();
        ADD_FAILURE() << "an unregistered class must not be created";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 429);
    }
    ASSERT_EQ(registerLibrary(), S_OK);
    EXPECT_TRUE(newOftenUseFunction());
}

// Creation keeps what a class resolved to, but only for the store it read and while that store
// is unchanged: another store named by TARNIX_REGISTRY, or a rewrite of the same store that keeps
// its size, is read again.
TEST(Component, AKeptClassFollowsAnotherStoreAndARewrittenOne)
{
    const std::string testStore = registryPath();
    // The key is built from the class id, so it reads the same registration the library wrote.
    const std::string inproc = "HKCR\\CLSID\\" + CLSID_clsOftenUseFunction.toString() + "\\InprocServer32";
    const std::optional<std::string> library = RegistryStore(testStore).queryValue(inproc, "");
    ASSERT_TRUE(library);
    ASSERT_TRUE(newOftenUseFunction()); // kept for the test store

    // A second store in a fresh folder starts out empty.
    const std::string otherStore = (freshFolder(QStringLiteral("store")) + QStringLiteral("/registry.reg")).toStdString();
    ::setenv("TARNIX_REGISTRY", otherStore.c_str(), 1);
    EXPECT_THROW(newOftenUseFunction(), AppError) << "nothing is registered in the other store";
    // Copying just the library path into the other store is enough for creation to succeed there.
    RegistryStore(otherStore).setValue(inproc, "", *library);
    EXPECT_TRUE(newOftenUseFunction());
    ::setenv("TARNIX_REGISTRY", testStore.c_str(), 1);
    EXPECT_TRUE(newOftenUseFunction());

    std::string missing = *library;
    // Changing only the last character keeps the path's length, so the store file keeps its size
    // and only its time stamp shows the rewrite.
    missing.back() = missing.back() == 'x' ? 'y' : 'x'; // the same length: only the file's stamp changes
    RegistryStore(testStore).setValue(inproc, "", missing);
    EXPECT_THROW(newOftenUseFunction(), AppError) << "the store now names a library that does not exist";
    RegistryStore(testStore).setValue(inproc, "", *library);
    EXPECT_TRUE(newOftenUseFunction());
}

TEST(Component, LibraryErrorsArriveAsTheProgramsErrors)
{
    ComPtr<_clsFileAndRegProcess> files = newFileAndRegProcess();
    try {
        // callTarnix turns the library's error into the program's AppError, keeping the number
        // 9999 and the message.
        callTarnix([&] { return files->ProcessKeyName(); });
        ADD_FAILURE() << "reading an empty ProcessKeyName must fail";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 9999);
        EXPECT_EQ(e.description(), QStringLiteral("Must input keyname"));
    }
}

TEST(Component, QtValuesCrossAsVariants)
{
    auto tools = newOftenUseFunction();
    // A QVariant of string type without a value stands for a database null, which NullToSomething
    // replaces with the empty string passed as the second argument.
    const QVariant databaseNull(QMetaType::fromType<QString>());
    EXPECT_EQ(fromTarnixVariant(tools->NullToSomething(toTarnixVariant(databaseNull), toTarnixVariant(QString()))),
        QVariant(QString()));
    EXPECT_TRUE(toTarnixVariant(QVariant()).isEmpty());
    const QDateTime noon(QDate(2026, 12, 12), QTime(12, 0));
    // The date is a count of days with the time of day as a fraction; noon gives the .5.
    EXPECT_EQ(toTarnixVariant(noon).date().serial, 46368.5);
    for (const QVariant& value : {QVariant(42LL), QVariant(2.5), QVariant(true), QVariant(QStringLiteral("体育")), QVariant(noon)})
        EXPECT_EQ(fromTarnixVariant(toTarnixVariant(value)), value) << value.toString().toStdString();
    // Every piece between an opening and a closing marker is returned: "(a)(b)" gives a and b.
    EXPECT_EQ(toQStringList(tools->SearchStringMiddle(u"(a)(b)", u"(", u")")), (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
}

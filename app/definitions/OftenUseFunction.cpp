/*
 * Wraps one Tarnix clsOftenUseFunction object behind a private Object struct, which the
 * constructor creates by class id. Each method converts its QStrings to UTF-16, calls the library
 * inside call() and converts the results back. call() turns a tarnix::Error into an AppError with
 * the same number, source and description, so callers deal with one error type.
 */
#include "definitions/OftenUseFunction.h"

#include "platform/ComponentLoader.h"
#include "platform/ErrorStyles.h"
#include "platform/Tarnix.h"

#include <tarnix/Tarnix.h>

// Holding the library pointer here keeps the Tarnix headers out of OftenUseFunction.h.
struct OftenUseFunction::Object {
    tarnix::ComPtr<tarnix::_clsOftenUseFunction> tarnix;
};

namespace {

QStringList toStringList(const std::vector<std::u16string>& values)
{
    QStringList out;
    out.reserve(qsizetype(values.size()));
    for (const std::u16string& v : values)
        out.append(QString::fromStdU16String(v));
    return out;
}

// Runs one call of the library; its failure arrives as the program's AppError.
template <class F>
auto call(F&& f) -> decltype(f())
{
    // Only tarnix::Error is translated; any other exception passes through unchanged.
    try {
        return f();
    } catch (const tarnix::Error& e) {
        throw AppError(e.number(), QString::fromStdU16String(e.source()), QString::fromStdU16String(e.description()));
    }
}

// The window object the library reads the native handle of.
class WindowHandle : public tarnix::IWindow {
public:
    explicit WindowHandle(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t hwnd() override { return handle_; }

private:
    std::intptr_t handle_;
};

} // namespace

OftenUseFunction::OftenUseFunction()
    : object_(std::make_unique<Object>(Object{componentLoader::create<tarnix::_clsOftenUseFunction>(
          tarnix::CLSID_clsOftenUseFunction)}))
{
}

// Defined here, where Object is a complete type, so the unique_ptr can delete it.
OftenUseFunction::~OftenUseFunction() = default;

QStringList OftenUseFunction::SearchString(const QString& text, const QString& beginStr, const QString& endStr)
{
    return call([&] {
        return toStringList(object_->tarnix->SearchString(text.toStdU16String(), beginStr.toStdU16String(),
                                                          endStr.toStdU16String()));
    });
}

QStringList OftenUseFunction::SearchStringMiddle(const QString& text, const QString& beginStr, const QString& endStr)
{
    return call([&] {
        return toStringList(object_->tarnix->SearchStringMiddle(text.toStdU16String(), beginStr.toStdU16String(),
                                                                endStr.toStdU16String()));
    });
}

bool OftenUseFunction::DeleteInStrIncludeBeginAndEnd(QString& text, const QString& beginStr, const QString& endStr)
{
    return call([&] {
        // The library edits a u16string in place. If the call throws, working is discarded and
        // text stays untouched.
        std::u16string working = text.toStdU16String();
        const bool done = object_->tarnix->DeleteInStrIncludeBeginAndEnd(working, beginStr.toStdU16String(),
                                                                          endStr.toStdU16String())
            != tarnix::VARIANT_FALSE;
        text = QString::fromStdU16String(working);
        return done;
    });
}

void OftenUseFunction::SleepProgram(int milliseconds)
{
    call([&] { object_->tarnix->SleepProgram(milliseconds); });
}

int OftenUseFunction::BringAWindowToTop(std::intptr_t windowHandle)
{
    return call([&] {
        // Adapts the raw native handle to the IWindow interface the library expects. The object
        // lives on the stack only for this one call.
        WindowHandle window(windowHandle);
        return int(object_->tarnix->BringAWindowToTop(&window));
    });
}

QVariant OftenUseFunction::NullToSomething(const QVariant& value, const QVariant& replacement)
{
    return call([&] { return fromTarnixVariant(object_->tarnix->NullToSomething(toTarnixVariant(value), toTarnixVariant(replacement))); });
}

// An owning reference to a component object: AddRef when copied, Release when dropped, so an
// object lives exactly as long as some ComPtr (or other counted reference) holds it.
#pragma once

#include "tarnix/Component.h"

#include <utility>

namespace tarnix {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) { }
    // Shares p: takes a reference of its own.
    explicit ComPtr(T* p) : p_(p) { if (p_) p_->AddRef(); }
    ComPtr(const ComPtr& other) : ComPtr(other.p_) { }
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) { }
    ~ComPtr() { reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(p_, other.p_);
        return *this;
    }

    // Takes over a reference the caller already owns (as handed out by CreateInstance).
    static ComPtr attach(T* p)
    {
        ComPtr result;
        result.p_ = p;
        return result;
    }

    void reset()
    {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }

    // The interface iid of the same object, or an empty pointer when it has none.
    template <class U>
    ComPtr<U> as() const
    {
        void* other = nullptr;
        if (p_ && p_->QueryInterface(U::IID, &other) == S_OK)
            return ComPtr<U>::attach(static_cast<U*>(other));
        return {};
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }

private:
    T* p_ = nullptr;
};

} // namespace tarnix

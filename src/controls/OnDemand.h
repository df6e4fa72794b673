#pragma once
// A part of the window made the first time it is used. Most lessons never
// open most dialogs, and building them all before the main window's first
// paint made a teacher wait for windows nobody asked for.
//
//   TOnDemand<TSetToolSizeF> SetToolSizeF{[=] { return new TSetToolSizeF(&PaintTool, window); }};
//   SetToolSizeF->Tag();   // made here, on first use
//
// The made object belongs to the Qt parent the maker gave it; the holder only
// remembers it, so the holder must not outlive that parent.

#include <functional>
#include <utility>

template <class T>
class TOnDemand {
public:
    TOnDemand() = default;
    explicit TOnDemand(std::function<T*()> make) : FMake(std::move(make)) {}
    TOnDemand(const TOnDemand&) = delete;
    TOnDemand& operator=(const TOnDemand&) = delete;

    void SetMaker(std::function<T*()> make) { FMake = std::move(make); }
    // The object, made now if it was not yet; null only without a maker.
    T* get() const {
        if (!FObject && FMake) FObject = FMake();
        return FObject;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    // Whether it has been made, without making it.
    bool Made() const { return FObject != nullptr; }

private:
    std::function<T*()> FMake;
    mutable T* FObject = nullptr;
};

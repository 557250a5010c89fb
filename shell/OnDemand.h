#pragma once

#include <functional>
#include <memory>
#include <utility>

// A window created the first time something needs it, by the function it was
// given, and kept from then on. A window never created has never been on
// screen: shown() is false, and created() is null for whatever only has to
// reach a window that already exists (to hide it, to read it). A maker may
// give none (its code could not be loaded): get() is null then, and tries
// again the next time.
template<class Window>
class OnDemand {
public:
    using Maker = std::function<std::unique_ptr<Window>()>;

    OnDemand() = default;
    explicit OnDemand(Maker make) : m_make(std::move(make)) {}
    OnDemand(const OnDemand &) = delete;
    OnDemand &operator=(const OnDemand &) = delete;

    void setMaker(Maker make) { m_make = std::move(make); }

    Window *get()
    {
        if (!m_window)
            m_window = m_make();
        return m_window.get();
    }
    Window &operator*() { return *get(); }
    Window *operator->() { return get(); }

    Window *created() const { return m_window.get(); }
    bool shown() const { return m_window && m_window->isVisible(); }

private:
    Maker m_make;
    std::unique_ptr<Window> m_window;
};

#pragma once
// A page made the first time anything asks for it, or right after the first frame: the
// first frame waits only for what it shows.

#include <functional>

namespace daylo {

template <class Page>
class LazyPage {
public:
    explicit LazyPage(std::function<Page*()> make) : make_(std::move(make)) {}
    LazyPage(const LazyPage&) = delete;  // a copy would make a second page
    LazyPage& operator=(const LazyPage&) = delete;
    Page* get() const
    {
        if (!page_)
            page_ = make_();
        return page_;
    }
    Page* operator->() const { return get(); }
    operator Page*() const { return get(); }
    bool isMade() const { return page_ != nullptr; }

private:
    std::function<Page*()> make_;
    mutable Page* page_ = nullptr;
};

}  // namespace daylo

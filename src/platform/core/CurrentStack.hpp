#pragma once

#include <vector>

namespace platform {

// The live objects of one kind that make themselves current, newest last: the newest is the
// current one, and any of them may end first without leaving a stale current behind.
template <class T>
class CurrentStack {
public:
    static void enter(T* object) { live().push_back(object); }
    static void leave(T* object) { std::erase(live(), object); }
    // None when no object of the kind is alive.
    static T* current() { return live().empty() ? nullptr : live().back(); }

private:
    static std::vector<T*>& live() {
        static std::vector<T*> objects;
        return objects;
    }
};

}  // namespace platform

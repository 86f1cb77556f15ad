#pragma once

#include <memory>

namespace quarn::test {

// A handle to an object the test owns, for a call that shares what it is given: the test
// keeps the object alive for as long as the call and its threads use it.
template <class T> std::shared_ptr<T> borrowed(T& object)
{
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

} // namespace quarn::test

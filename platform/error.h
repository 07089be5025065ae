#pragma once

#include <stdexcept>

namespace platform {

// An error the platform layer reports to the user. Anything derived from
// std::exception that escapes an event's handling is caught by the application
// object and shown in its error box, so throwing one ends the handling of the
// current event and the program goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform

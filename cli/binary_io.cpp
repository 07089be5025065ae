#include "cli/binary_io.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace cli {

void useBinaryStandardStreams()
{
#ifdef _WIN32
    for (int fd = 0; fd <= 2; ++fd)
        _setmode(fd, _O_BINARY);
#endif
}

} // namespace cli

// The one place where a descriptor is given back to the system.
#include "platform/descriptor.h"

#include <unistd.h>

platform::Descriptor::~Descriptor() {
    if (number_ >= 0) close(number_);
}

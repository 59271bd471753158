// The one kind of lock that the libraries share. The thread that holds it may enter it again; hold it with
// std::lock_guard.
#pragma once

#include <mutex>

using tagCRITICAL_SECTION = std::recursive_mutex;

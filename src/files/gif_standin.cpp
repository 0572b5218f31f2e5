/*
 * Fails every load after one message; the unnamed screen argument stays untouched.
 */
#include "files/gif_standin.h"

#include "base/file_messages.h"

namespace kx {

bool gif_load_standin(const std::string& name, Screen*) {
    msg_mangled(name);
    return false;
}

}  // namespace kx

// Stand-in for the load and save commands of file types whose readers and writers are not in
// the program yet (optics moves): the file menus' table names this function for them, and it
// says so in a box instead of doing nothing.
#pragma once

namespace kx {

void file_type_not_here_standin();

}  // namespace kx

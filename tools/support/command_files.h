// The files a command-line tool is given: their names as the program's file services take them,
// and the checks made before anything is read or written, so that an output never lands on one of
// the inputs or takes the place of something that is not a plain file.
#pragma once

#include <string>
#include <vector>

namespace kx {

// A host name from the command line as a DOS name. Drive C: is the current folder, so names
// inside it stay as given (and messages show them as typed); names that climb above it, absolute
// names and names that would read as a drive go through drive E:, the host's root.
std::string dos_name(const std::string& host);
// The host file a command-line name reaches through the file services (which match the case of
// existing names loosely).
std::string host_file(const std::string& host);

// An input must be a regular file: a FIFO would block its reader and a device never ends. A name
// that does not exist passes, for its reader to say so.
bool check_input(const std::string& name, std::string* problem);

// What an output name writes: the name itself, or where its symbolic link (a chain of links
// followed to its end) points, so that a file written beside it and renamed into place replaces
// the file the link points at and not the link. False with the problem when the chain does not
// end, when the file there exists and is not a regular file (a device, a FIFO, a folder: it is
// refused, never replaced), or when it is one of the inputs.
bool check_output(const std::string& name, const std::vector<std::string>& inputs,
                  std::string* target, std::string* problem);

}  // namespace kx

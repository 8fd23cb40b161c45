#pragma once

#include <string>
#include <vector>

#include "fw/app/WindowAttributes.h"

namespace fw {

// The process's command line and how it applies to the window attributes.
//   --window-NAME=value  sets the window attribute NAME, or else the drawing-context
//                        attribute NAME (unknown names and values that do not fit are
//                        ignored with a trace line)
//   name=value           is added to the window's parameters, unless a parameter of that
//                        name is already there
// A value in single or double quotes loses them. Arguments without "=" are ignored.
class CommandLine {
public:
    // Keeps the arguments of main(), the program's name (argv[0]) left out.
    static void set(int argc, const char* const* argv);
    static void set(std::vector<std::string> arguments);
    static const std::vector<std::string>& arguments();

    // Applies the kept arguments.
    static void applyTo(WindowAttributes& attributes);
    static void applyTo(WindowAttributes& attributes, const std::vector<std::string>& arguments);
};

}  // namespace fw

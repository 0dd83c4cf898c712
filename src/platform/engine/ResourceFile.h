#pragma once

#include <string>

// A resource found on disk: the path it was asked by ("Sounds/按钮") and the file it is.
struct ResourceFile {
    std::string path;
    std::string file;
};

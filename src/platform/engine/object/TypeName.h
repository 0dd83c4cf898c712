#pragma once

#include <string>
#include <typeinfo>

// The readable (demangled) name of a type, as used in log lines and error messages.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

#pragma once

#include <stdexcept>

// The only errors the text routines raise: "Illegal Index" and "UTF-8 Unknown code.".
class TextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

#pragma once

#include <QValidator>

// Accepts digits only (the empty text too). A regular-expression validator would do the same at the
// cost of loading and compiling a pattern engine at start.
class DigitsValidator : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

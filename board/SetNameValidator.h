#pragma once

#include <QValidator>

// Set names as the sets file can hold them: at most 20 characters, each one
// Windows-1250 can store, so what is saved is what the user typed.
class SetNameValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

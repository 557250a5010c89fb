#pragma once

#include <QValidator>

// Set names as the sets file can hold them: only characters Windows-1250 can
// store, so what is saved is what the user typed (cut to 20 characters).
class SetNameValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
    // What the name prompt says when a character is refused.
    static QString refusalText() { return QStringLiteral("Tego znaku nie można zapisać w nazwie zestawu"); }
};

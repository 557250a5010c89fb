#pragma once

#include <QFont>
#include <QString>

// A font of the layouts by the name they give ("Arial CE", "Times New Roman CE"...),
// with the family the machine holds for it: the name itself when installed,
// else the first installed of its substitutes (set by prepareApplication).
// Asking Qt for a family that is not installed makes it search fontconfig's
// fallbacks for every font of that name, which cost about a third of the
// start-up; the family chosen is the same.
QFont layoutFont(const QString &family);

// The same font with a size in pixels and a weight.
QFont pixelFont(const QString &family, int pixels, bool bold = false);

// The same font with a size in points and a weight.
QFont pointFont(const QString &family, int points, bool bold = false);

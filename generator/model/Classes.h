#pragma once

#include <QList>
#include <QString>

#include <array>
#include <random>

// The five frequency classes of the last analysis and the draw of proposed
// numbers. Class 1 holds the most often drawn numbers, class 4 the most rarely
// drawn, class 5 the numbers never drawn; class 5 never joins a draw.
namespace Classes {

constexpr int ClassCount = 5;
constexpr int FirstBarLeft = 10;

struct FrequencyClasses {
    std::array<quint8, 81> numberClass{}; // index 1..80: class 1..5
    std::array<quint8, 6> classSize{};    // index 1..5
    std::array<QList<int>, 6> members;    // index 1..5, ascending
};

// The class of a count t, given the smallest and largest count of all 80
// numbers. Computed in integers: 4t < 4 min + k (max - min) is t < min + k step
// with step = (max - min) / 4, exactly.
int classOf(int t, int min, int max);
FrequencyClasses computeClasses(const std::array<quint16, 81> &timesDrawn);

// The tooltip of a class's bar: each member in decimal followed by a space.
QString membersText(const QList<int> &members);

// 2.5 pixels per number, a half going to the even neighbour.
int barWidth(int classSize);
// Left edges of the five bars (index 1..5), placed edge to edge from firstLeft.
std::array<int, 6> barLefts(const FrequencyClasses &c, int firstLeft = FirstBarLeft);

// Check box 1..3 selects class 1..3, check box 4 class 4 (class 5 never draws,
// but a box 4 enabled for it alone lets the user see that it adds nothing).
bool checkBoxEnabled(const FrequencyClasses &c, int box);
// checked[1..4]: the state of the four check boxes.
int chosenCount(const FrequencyClasses &c, const std::array<bool, 5> &checked);
bool drawEnabled(int numbersToDraw, const FrequencyClasses &c, const std::array<bool, 5> &checked);

// The numbers a draw may pick, index 1..80.
using Pool = std::array<bool, 81>;
Pool fullPool();
Pool poolOf(const FrequencyClasses &c, const std::array<bool, 5> &checked);
int poolSize(const Pool &pool);

// A fresh generator seeded from the given clock reading (all its bits count).
std::mt19937 seededGenerator(quint64 clockTicks);

// Draws `count` distinct members of the pool by rejection: uniform numbers
// 1..80 are taken until enough new members have turned up. Never asks for
// more than the pool holds. The numbers come back in the order drawn.
QList<int> drawNumbers(const Pool &pool, int count, std::mt19937 &gen);

} // namespace Classes

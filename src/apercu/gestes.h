#pragma once

#include "apercu/traceapercu.h"

#include <functional>
#include <vector>

struct FormeSuivie;
struct TestSuivi;

// On the graphics picture, for the form shown: a shape drawn from corner to corner when the
// form places one, the picture moved once one shows.
[[nodiscard]] ChoixGeste gestesGraphique(std::function<const FormeSuivie &()> formeMontree);

// On the touch screen, for the stylus test shown: its box when it has one, else its point.
// Before any test is shown, a drag edits the first test of `tests` with a box.
[[nodiscard]] ChoixGeste gestesStylet(
    std::vector<TestSuivi> tests, std::function<const TestSuivi *()> testMontre);

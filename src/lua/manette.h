#pragma once

#include <array>
#include <cstdint>

// The console's buttons, by the index termeTouche() takes; the stylus stands beside them.
[[nodiscard]] int nombreTouches();

// What the console reads of its buttons and its stylus at the start of a frame. A button (or
// the stylus) counts as down when it is down at the read, or when it went down since the
// previous read: a tap inside one frame is not lost.
struct Lecture {
    // Bit i: button i.
    std::uint32_t touches = 0;
    bool stylet = false;
    // The last pixel the stylus touched, kept while it is up.
    int x = 0;
    int y = 0;
};

[[nodiscard]] bool operator==(const Lecture &a, const Lecture &b);
[[nodiscard]] inline bool operator!=(const Lecture &a, const Lecture &b)
{
    return !(a == b);
}

// The buttons and the stylus as they go down and up between two reads.
class Manette {
public:
    void appuyer(int touche);
    void relacher(int touche);
    // The stylus down at (x, y), or moved there while down.
    void toucher(int x, int y);
    void lever();
    // Every button and the stylus up, as when the window loses the focus.
    void toutRelacher();
    [[nodiscard]] bool styletPose() const { return pose; }

    // The read at the start of a frame; what went down since the previous read counts once.
    [[nodiscard]] Lecture lire();

private:
    std::uint32_t enfoncees = 0;
    std::uint32_t appuyees = 0;
    bool pose = false;
    bool poseDepuisLecture = false;
    int x = 0;
    int y = 0;
};

// Keys and Stylus as the script sees them during a frame, each state by the index
// termeTouche() and termeStylet() take: 0 held, 1 released, 2 newPress.
struct EtatsEntrees {
    // Bit i of each: button i.
    std::array<std::uint32_t, 3> touches {};
    std::array<bool, 3> stylet {};
    int x = 0;
    int y = 0;

    [[nodiscard]] bool touche(int indexTouche, int indexEtat) const;
    [[nodiscard]] bool etatStylet(int indexEtat) const;
};

// Frame n's states from the reads at the start of frames n − 1 and n: held = down now,
// newPress = down now and not before, released = down before and not now. The read before
// the first frame is a default Lecture: nothing down, the stylus last at (0, 0).
[[nodiscard]] EtatsEntrees etatsImage(const Lecture &precedente, const Lecture &courante);

#pragma once

// Gives the application its icon and the name of its desktop entry, through which desktops
// match its windows to the entry's name and icon.
void presenterAuBureau();

#pragma once

class QPlainTextEdit;
class QTextEdit;

// Read-only, with a caret and Shift+arrows, so that a part can be selected without the mouse.
void reglerLectureSeule(QTextEdit *vue);
void reglerLectureSeule(QPlainTextEdit *vue);

// The look of the views that show Lua: the code font, no wrapping, the Lua colours.
void reglerVueLua(QTextEdit *vue);
void reglerVueLua(QPlainTextEdit *vue);

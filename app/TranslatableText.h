#pragma once
// Marks a text of the window for translation where it is written: Qt's
// lupdate gathers the texts by this macro's name into the translation files
// (context "Window"), and the window looks them up as it shows them. The
// text itself stays in the source language, so the data needs no Qt; the
// definition is the one Qt gives the macro.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

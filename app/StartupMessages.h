#pragma once
// Keeps Qt's start-up from aborting with a page of text when no display can
// be opened: while the application object is being made, messages are held
// back, and a fatal one becomes a single line on stderr and exit code -1.
// Once the object exists, held messages go out as usual, except those of a
// display platform that failed before the next one in the list worked: a
// start that succeeded prints no error about it.
#include <QString>

namespace qv {

void holdStartupMessages();
// firstPlatform: the first platform that start-up asked for (empty when it
// asked for none); loadedPlatform: the one Qt runs on.
void releaseStartupMessages(const QString& firstPlatform, const QString& loadedPlatform);

// True for a message that only tells how the first platform failed, when
// another one was loaded after it.
bool isFallbackNoise(const QString& category, const QString& firstPlatform, const QString& loadedPlatform);

}  // namespace qv

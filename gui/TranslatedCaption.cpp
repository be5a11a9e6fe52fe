#include "gui/TranslatedCaption.h"

#include <QCoreApplication>
#include <QStringList>

namespace qv {

QString translatedCaption(std::string_view utf8) {
    const QString caption = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // "\r\n" separates lines; the "\r" stays with the line before it and is
    // set aside before the lookup.
    QStringList lines = caption.split(u'\n');
    for (QString& line : lines) {
        const bool carriageReturn = line.endsWith(u'\r');
        if (carriageReturn) line.chop(1);
        if (!line.isEmpty()) line = QCoreApplication::translate(kWindowTextContext, line.toUtf8().constData());
        if (carriageReturn) line += u'\r';
    }
    return lines.join(u'\n');
}

}  // namespace qv

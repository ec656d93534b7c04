#include "entry/officecaptions.h"

#include <QCoreApplication>

namespace daylo {

namespace {

const char* sourceOf(OfficeCaption which)
{
    switch (which) {
    case OfficeCaption::Job:
        return QT_TRANSLATE_NOOP("OfficeCaption", "仕事番号");
    case OfficeCaption::WorkKind:
        return QT_TRANSLATE_NOOP("OfficeCaption", "作業種別");
    case OfficeCaption::WorkContent:
        return QT_TRANSLATE_NOOP("OfficeCaption", "作業内容");
    }
    return "";
}

}  // namespace

QString builtInCaption(OfficeCaption which)
{
    return QString::fromUtf8(sourceOf(which));
}

QString shownCaption(OfficeCaption which, const QString& stored)
{
    // Surrounding blanks are the office's typing, not a caption of its own.
    const QString caption = stored.trimmed();
    if (caption.isEmpty())
        return {};  // the office left it empty: so is the caption
    if (caption == builtInCaption(which))
        return QCoreApplication::translate("OfficeCaption", sourceOf(which));
    return stored;
}

QString listHeaderCaption(OfficeCaption which, const QString& stored)
{
    if (which == OfficeCaption::WorkContent)
        return QCoreApplication::translate("OfficeCaption", sourceOf(which));
    return shownCaption(which, stored);
}

}  // namespace daylo

#pragma once
// The office's captions of the job number, work kind and work content (TITLE11..13 and the
// like) as a worker sees them: a caption the office left at the program's own text speaks the
// worker's language; one the office wrote itself shows as written, an empty one stays empty.

#include <QString>

namespace daylo {

enum class OfficeCaption { Job, WorkKind, WorkContent };

// The program's own text of the caption, in Japanese as stored ("仕事番号").
QString builtInCaption(OfficeCaption which);
// What the window shows for the office's stored caption `stored`.
QString shownCaption(OfficeCaption which, const QString& stored);
// The header of a pick list's column of `which`: the job's and the kind's are the office's
// captions (shownCaption); the content list's is always the program's own 「作業内容」.
QString listHeaderCaption(OfficeCaption which, const QString& stored);

}  // namespace daylo

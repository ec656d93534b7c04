// A long path in a narrow label: cut in the middle, both ends kept, the whole as tooltip.

#include "controls/elidedlabel.h"

#include <gtest/gtest.h>

using namespace daylo;

namespace {

TEST(ElidedLabel, CutsInTheMiddleToFitAndKeepsTheWholeTextAsTooltip)
{
    const QString path = QStringLiteral("/home/worker/.local/share/quorvel/daylo_k5/shared/office/dayloK5.db3");
    ElidedLabel label;
    label.setFullText(path);
    label.show();  // a hidden label hears of its size only once shown
    struct Case {
        int width;
        bool whole;
    } cases[] = {{2000, true}, {200, false}, {120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        label.resize(c.width, label.sizeHint().height());
        EXPECT_EQ(label.text() == path, c.whole) << label.text().toStdString();
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), c.width);
        if (!c.whole) {
            EXPECT_TRUE(label.text().contains(QChar(0x2026)));
            EXPECT_TRUE(label.text().startsWith(u'/'));
            EXPECT_TRUE(label.text().endsWith(QStringLiteral(".db3")));
        }
        EXPECT_EQ(label.toolTip(), path);
        EXPECT_EQ(label.fullText(), path);
    }
    EXPECT_EQ(label.minimumSizeHint().width(), 0);  // never holds the status bar wider
}

}  // namespace

// The program's optional indexes, from the settings page: made with a progress dialog while
// the window keeps painting, and offered to the administrator of a large file once per run.

#include "mainwindow.h"

#include "indexes.h"
#include "messages.h"
#include "settingspage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>

namespace daylo {

void MainWindow::showIndexState()
{
    const IndexState state = indexState(data_);
    QString indexes = QStringLiteral("あり");
    if (state.present == 0)
        indexes = QStringLiteral("なし");
    else if (!state.complete())
        indexes = QStringLiteral("一部(%1/%2)").arg(state.present).arg(state.total);
    settingsPage->indexStatus->setText(
        QStringLiteral("日報 %1 件　索引: %2").arg(QLocale::c().toString(state.reportRows), indexes));
    settingsPage->createIndexButton->setEnabled(!state.complete());
    settingsPage->dropIndexButton->setEnabled(state.present > 0);
}

void MainWindow::createIndexes()
{
    QProgressDialog progress(QStringLiteral("索引を作成しています…"), QString(), 0, 1, this);
    progress.setWindowTitle(QString::fromUtf16(kApplicationTitle));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setCancelButton(nullptr);  // each index is all or nothing; stopping halfway helps no one
    progress.setFont(appFont(21));
    // Building an index on a large file takes seconds: the window goes on painting meanwhile.
    data_.setProgressHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    try {
        createProgramIndexes(data_, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
        });
    } catch (...) {
        data_.setProgressHook({});
        try {
            showIndexState();
        } catch (...) {
            // the same lock: the first error is the one to report
        }
        throw;  // the usual message; the index that failed left nothing behind
    }
    data_.setProgressHook({});
    showIndexState();
}

void MainWindow::dropIndexes()
{
    dropProgramIndexes(data_);
    showIndexState();
}

}  // namespace daylo

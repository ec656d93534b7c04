// The settings page's choices: each shown as the tablet holds it, each choice handed to the
// tablet, which keeps it at once.

#include "app/settingspage.h"

#include "core/messages.h"
#include "core/paths.h"
#include "tablet/tablet.h"
#include "tablet/workerturn.h"

#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

namespace daylo {

void SettingsPage::showSettings()
{
    for (const TabletSettingKey& key : tabletSettingKeys())
        showSetting(key.setting);
}

namespace {

// The item of `choices` that is `value`, or -1 (a value the file holds that is none of them).
template <size_t N>
int itemOf(const int (&choices)[N], int value)
{
    const auto* found = std::find(std::begin(choices), std::end(choices), value);
    return found == std::end(choices) ? -1 : int(found - std::begin(choices));
}

}  // namespace

void SettingsPage::showSetting(TabletSetting setting)
{
    const QVariant value = tablet_.setting(setting);
    // Shown, not chosen by the worker: no change to report.
    const auto show = [](RadioGroup* group, int item) {
        const QSignalBlocker quiet(group);
        group->setItemIndex(item);
    };
    switch (setting) {
    case TabletSetting::DatabasePath:
        if (databaseEdit_->text() != value.toString())
            databaseEdit_->setText(value.toString());
        break;
    case TabletSetting::InputStyle:
        show(inputStyle_, value.toInt());
        break;
    case TabletSetting::ListSource:
        show(listSource_, value.toInt());
        break;
    case TabletSetting::IdleLogout:
        show(idleLogout_, itemOf(kIdleLogoutChoices, value.toInt()));
        break;
    case TabletSetting::LogoutAfterRegister:
        show(logoutAfterRegister_, itemOf(kLogoutAfterRegisterChoices, value.toInt()));
        break;
    case TabletSetting::Language: {
        int item = -1;
        for (int i = 0; i < Language::choices().size(); ++i) {
            if (Language::choices()[i].code == value.toString())
                item = i;
        }
        show(tabletLanguage_, item);
        break;
    }
    case TabletSetting::Kiosk:
        show(kioskMode_, value.toBool() || kioskForced_ ? 1 : 0);
        showKioskNote();
        break;
    case TabletSetting::PayLine:
        show(payLine_, value.toBool() ? 0 : 1);
        break;
    case TabletSetting::ShareWait:
        break;  // not a choice of this page
    }
}

void SettingsPage::choose(TabletSetting setting, const QVariant& value)
{
    // The choice holds even when its file cannot be written; the worker is told.
    runShowingErrors(this, [this, setting, value] { tablet_.changeSetting(setting, value); });
}

void SettingsPage::chooseKiosk()
{
    const bool on = kioskMode_->itemIndex() == 1;
    if (kioskForced_) {
        showSetting(TabletSetting::Kiosk);  // the command line holds it
        return;
    }
    // A kiosk closes with the administrator's password: without one it would not be a kiosk.
    if (on && !turn_.administratorHasPassword()) {
        showSetting(TabletSetting::Kiosk);
        infoMessage(this, confirmHeading(),
                    tr("管理者(000)のパスワードが設定されていないため、キオスクモードにできません。"
                       "事務所の利用者設定でパスワードを設定してください。"));
        return;
    }
    choose(TabletSetting::Kiosk, on);
}

void SettingsPage::showKioskForced(bool forced)
{
    kioskForced_ = forced;
    kioskMode_->setEnabled(!forced);
    showSetting(TabletSetting::Kiosk);
}

void SettingsPage::showKioskNote()
{
    QString note;
    if (kioskForced_)
        note = tr("コマンドライン(--kiosk)で指定されているため、ここでは変えられません。");
    if ((kioskForced_ || tablet_.settings().kiosk) && !turn_.administratorHasPassword()) {
        if (!note.isEmpty())
            note += u'\n';
        note += tr("管理者のパスワードが設定されていないため、だれでもこの端末を終了できます。");
    }
    kioskNote_->setText(note);
    kioskNote_->setVisible(!note.isEmpty());
}

void SettingsPage::chooseDatabaseFile()
{
    const QString chosen = currentDialogs().openFile(this, folderOf(databaseEdit_->text()));
    if (chosen.isEmpty())
        return;
    databaseEdit_->setText(chosen);
    tablet_.changeSetting(TabletSetting::DatabasePath, chosen);
}

}  // namespace daylo

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja">
<context>
    <name>ConnectionFile</name>
    <message>
        <source>接続設定ファイルが大きすぎます。内容を確認してください。
%1</source>
        <translation>The connection settings file is too large. Please check its contents.
%1</translation>
    </message>
    <message>
        <source>接続設定ファイルを読み込めません。
%1
%2</source>
        <translation>Cannot read the connection settings file.
%1
%2</translation>
    </message>
    <message>
        <source>接続設定ファイルを保存できません。
%1
データベースのパスに改行などの制御文字があります。</source>
        <translation>Cannot save the connection settings file.
%1
The database path contains a line break or another control character.</translation>
    </message>
    <message>
        <source>接続設定ファイルを保存できません。
%1
%2</source>
        <translation>Cannot save the connection settings file.
%1
%2</translation>
    </message>
    <message>
        <source>設定ファイルを保存できません。
%1
%2</source>
        <translation>Cannot save the settings file.
%1
%2</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>番号の上限に達しました。管理者に連絡してください。</source>
        <translation>The number has reached its upper limit. Please contact the administrator.</translation>
    </message>
    <message>
        <source>金額が大きすぎて計算できません。</source>
        <translation>The amount is too large to calculate.</translation>
    </message>
    <message>
        <source>データベースファイルが元の場所に見つかりません（移動されたか、共有フォルダーへの接続が切れています）。接続を確認してから、もう一度操作してください。</source>
        <translation>The database file is not in its original place (it was moved, or the connection to the shared folder was lost). Check the connection and try again.</translation>
    </message>
    <message>
        <source>データベースは他のプログラムが使用中です。しばらく待ってからもう一度操作してください。</source>
        <translation>The database is being used by another program. Please wait a moment and try again.</translation>
    </message>
    <message>
        <source>データベースファイルに書き込めません（読み取り専用です）。ファイルの書き込み権限を確認してください。</source>
        <translation>Cannot write to the database file (it is read-only). Please check the write permission of the file.</translation>
    </message>
    <message>
        <source>データベースファイルを開けません。ファイルの場所と権限を確認してください。</source>
        <translation>Cannot open the database file. Please check the file location and permissions.</translation>
    </message>
    <message>
        <source>指定されたファイルはデータベースではありません。データベースの接続先を確認してください。</source>
        <translation>The selected file is not a database. Please check the database location.</translation>
    </message>
    <message>
        <source>データベースファイルが壊れています。管理者に連絡してください。</source>
        <translation>The database file is damaged. Please contact the administrator.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りないため、データベースに書き込めません。</source>
        <translation>Cannot write to the database because there is not enough free disk space.</translation>
    </message>
    <message>
        <source>データベースファイルの読み書きに失敗しました。</source>
        <translation>Failed to read or write the database file.</translation>
    </message>
    <message>
        <source>データベースへのアクセスが許可されていません。</source>
        <translation>Access to the database is not allowed.</translation>
    </message>
    <message>
        <source>データベースの制約に違反するため登録できません。</source>
        <translation>Cannot register because it breaks a database rule (constraint).</translation>
    </message>
    <message>
        <source>データベースの処理中にエラーが発生しました。</source>
        <translation>An error occurred while working with the database.</translation>
    </message>
    <message>
        <source>データベースのフォルダー「%1」に書き込めません（ジャーナルファイルを作れません）。フォルダーの書き込み権限を確認してください。</source>
        <translation>Cannot write to the database folder “%1” (cannot create the journal file). Please check the write permission of the folder.</translation>
    </message>
    <message>
        <source>データベースファイルはWALモードのまま他のプログラムが開いているため、共有できません。事務所のプログラムでファイルを閉じるか、ジャーナルモードをDELETEに戻してから、もう一度起動してください。</source>
        <translation>The database file cannot be shared because another program has it open in WAL mode. Close the file in the office program, or set the journal mode back to DELETE, and then start this program again.</translation>
    </message>
</context>
<context>
    <name>DaySummary</name>
    <message>
        <source>本日合計 %1時間%2分（%3件）</source>
        <translation>Day total: %1 h %2 min (%3 entries)</translation>
    </message>
    <message>
        <source>単価 %1円</source>
        <translation>Hourly rate: %1 yen</translation>
    </message>
    <message>
        <source>単価 %1円 × %2時間%3分 = %4円</source>
        <translation>Hourly rate: %1 yen × %2 h %3 min = %4 yen</translation>
    </message>
    <message>
        <source>%1&#x3000;通常 %2円・残業 %3円・深夜 %4円・早朝 %5円</source>
        <translation>%1: regular %2 yen, overtime %3 yen, late night %4 yen, early morning %5 yen</translation>
    </message>
    <message>
        <source>平日</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>日曜・祝日</source>
        <translation>Sunday/holiday</translation>
    </message>
    <message>
        <source>%1/%2の合計 %3時間%4分（%5件）</source>
        <translation>Total of %1/%2: %3 h %4 min (%5 entries)</translation>
    </message>
</context>
<context>
    <name>EntryHistory</name>
    <message>
        <source>削除した日報を元に戻せません。</source>
        <translation>Cannot restore the deleted daily report.</translation>
    </message>
</context>
<context>
    <name>EntrySession</name>
    <message>
        <source>%1 の日報は登録できません。日付を選び直してください。</source>
        <translation>A report dated %1 cannot be registered. Please choose the date again.</translation>
    </message>
</context>
<context>
    <name>Figures</name>
    <message>
        <source>単価または割増率が計算できる範囲を超えています。管理者に連絡してください。</source>
        <translation>The hourly rate or surcharge rate is too large to calculate. Please contact the administrator.</translation>
    </message>
</context>
<context>
    <name>Foreman</name>
    <message>
        <source>この日は%1さんが承認済みです。変更するには%1さんに差戻しを頼んでください。</source>
        <translation>%1 has approved this day. To change it, ask %1 to reopen it.</translation>
    </message>
    <message>
        <source>差戻しの理由を選んでください。</source>
        <translation>Choose a reason for reopening.</translation>
    </message>
    <message>
        <source>この日は承認されていません。</source>
        <translation>This day is not approved.</translation>
    </message>
    <message>
        <source>入力する人を選んでください。</source>
        <translation>Choose who to enter for.</translation>
    </message>
    <message>
        <source>班長 %1が入力</source>
        <translation>Entered by foreman %1</translation>
    </message>
    <message>
        <source>承認</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>承認後に変更あり</source>
        <translation>Changed after approval</translation>
    </message>
    <message>
        <source>差戻し</source>
        <translation>Reopened</translation>
    </message>
    <message>
        <source>暗証番号は4～8桁の数字にしてください。</source>
        <translation>The PIN must be 4 to 8 digits.</translation>
    </message>
    <message>
        <source>暗証番号を確かめられませんでした。</source>
        <translation>The PIN could not be checked.</translation>
    </message>
    <message>
        <source>班長として登録されていません。</source>
        <translation>Not registered as a foreman.</translation>
    </message>
    <message>
        <source>暗証番号を続けて間違えたため、あと%1分お待ちください。</source>
        <translation>Too many wrong PINs. Please wait %1 more minute(s).</translation>
    </message>
    <message>
        <source>暗証番号が違います（あと%1回）。</source>
        <translation>Wrong PIN (%1 tries left).</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>＝ %1時間%2分</source>
        <translation>= %1 h %2 min</translation>
    </message>
</context>
<context>
    <name>LocalFile</name>
    <message>
        <source>リンクを置き換えられません</source>
        <translation>Cannot replace the link</translation>
    </message>
</context>
<context>
    <name>LocalStore</name>
    <message>
        <source>この日報は今、共有のデータベースへ送信中です。しばらく待ってから、もう一度操作してください。</source>
        <translation>This daily report is being sent to the shared database right now. Please wait a moment and try again.</translation>
    </message>
    <message>
        <source>端末の保存ファイルを作れません。</source>
        <translation>Cannot create the file this device saves to.</translation>
    </message>
    <message>
        <source>削除した日報を元に戻せません。</source>
        <translation>The deleted daily report cannot be restored.</translation>
    </message>
    <message>
        <source>端末の保存ファイルを読めません。</source>
        <translation>The tablet&apos;s store file cannot be read.</translation>
    </message>
    <message>
        <source>読めない日報は取り込めません。</source>
        <translation>A report that cannot be read cannot be taken in.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>すでに起動しています。</source>
        <translation>The program is already running.</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>作業日報入力アプリケーション</source>
        <translation>Daily work report app</translation>
    </message>
</context>
<context>
    <name>NumberText</name>
    <message>
        <source>「%1」は正しい数値ではありません。</source>
        <translation>“%1” is not a valid number.</translation>
    </message>
</context>
<context>
    <name>OfficeCaption</name>
    <message>
        <source>仕事番号</source>
        <translation>Job number</translation>
    </message>
    <message>
        <source>作業種別</source>
        <translation>Work type</translation>
    </message>
    <message>
        <source>作業内容</source>
        <translation>Work content</translation>
    </message>
</context>
<context>
    <name>OutboxSender</name>
    <message>
        <source>事務所で変更されたか削除された日報（%1 %2 %3）は、削除しませんでした。</source>
        <translation>A daily report changed or deleted in the office (%1 %2 %3) was not deleted.</translation>
    </message>
</context>
<context>
    <name>Paths</name>
    <message>
        <source>ホームフォルダーがないため、設定とデータの保存先を決められません。
環境変数 HOME に既存のフォルダーを絶対パスで指定してから起動してください。
HOME=%1</source>
        <translation>There is no home folder, so the program cannot decide where to save settings and data.
Set the environment variable HOME to an existing folder (absolute path), then start the program.
HOME=%1</translation>
    </message>
    <message>
        <source>(未設定)</source>
        <translation>(not set)</translation>
    </message>
</context>
<context>
    <name>ProductInfo</name>
    <message>
        <source>現場の作業日報をタブレットで入力し、事務所と同じデータベースに記録します。</source>
        <translation>Enter daily work reports on a tablet at the site, and save them in the same database as the office.</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>はい</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>No</translation>
    </message>
    <message>
        <source>再試行</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Registration</name>
    <message>
        <source>時間が選択されていません。</source>
        <translation>No time is selected.</translation>
    </message>
    <message>
        <source>%1が入力されていません</source>
        <translation>%1 is not entered</translation>
    </message>
    <message>
        <source>%1時間%2分</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1時間</source>
        <translation>%1 h</translation>
    </message>
</context>
<context>
    <name>ReportDate</name>
    <message>
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>日曜日</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>平日</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>%1/%2（%3）</source>
        <translation>%1/%2 (%3)</translation>
    </message>
</context>
<context>
    <name>ShareLine</name>
    <message>
        <source>共有のデータベースが応答しません。</source>
        <translation>The shared database does not answer.</translation>
    </message>
</context>
<context>
    <name>TabletSource</name>
    <message>
        <source>この端末の保存ファイルに未送信の日報が残っていて、開けません。日報の順番が変わらないよう、管理者が直すまで登録と削除はできません。</source>
        <translation>This tablet&apos;s store file holds unsent reports and cannot be opened. To keep the reports in order, nothing can be registered or deleted until the administrator has fixed it.</translation>
    </message>
    <message>
        <source>共有のデータベースに接続できないため、定型文を保存できません。</source>
        <translation>The shared database cannot be reached, so the phrases cannot be saved.</translation>
    </message>
</context>
<context>
    <name>daylo::CalendarPage</name>
    <message>
        <source>日付選択</source>
        <translation>Select date</translation>
    </message>
    <message>
        <source>◀ 前月</source>
        <translation>◀ Last month</translation>
    </message>
    <message>
        <source>次月 ▶</source>
        <translation>Next month ▶</translation>
    </message>
    <message>
        <source>yyyy年MM月dd日</source>
        <translation>yyyy/MM/dd</translation>
    </message>
</context>
<context>
    <name>daylo::ChoicePage</name>
    <message>
        <source>過去の日報からリストアップ(全員共通)</source>
        <translation>From past daily reports (all users)</translation>
    </message>
    <message>
        <source>日報が登録されると、その作業種別・内容がここに並びます。</source>
        <translation>The work types and contents of registered daily reports appear here.</translation>
    </message>
    <message>
        <source>過去の日報からリストアップ(利用者のみ)</source>
        <translation>From past daily reports (this user only)</translation>
    </message>
    <message>
        <source>この利用者の日報が登録されると、その作業種別・内容がここに並びます。</source>
        <translation>The work types and contents of this user&apos;s registered daily reports appear here.</translation>
    </message>
    <message>
        <source>得意先別に登録した作業種別・内容から選択</source>
        <translation>Work types and contents registered per customer</translation>
    </message>
    <message>
        <source>事務所のプログラムで、この得意先の作業種別・内容を登録してください。</source>
        <translation>Register this customer&apos;s work types and contents in the office program.</translation>
    </message>
    <message>
        <source>登録データ</source>
        <translation>Registered data</translation>
    </message>
    <message>
        <source>事務所のプログラムで作業種別・内容を登録してください。</source>
        <translation>Register the work types and contents in the office program.</translation>
    </message>
    <message>
        <source>選べる項目がありません。</source>
        <translation>There is nothing to choose in this list.</translation>
    </message>
    <message>
        <source>このリストは、環境設定の「作業種別・内容の選択リスト」で選んだ「%1」から作られます。</source>
        <translation>It is filled from “%1”, chosen under “Choices for work type and work content” in Settings.</translation>
    </message>
</context>
<context>
    <name>daylo::DayLineActions</name>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>修正</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>daylo::DayListPanel</name>
    <message>
        <source>修正をやめる</source>
        <translation>Stop editing</translation>
    </message>
    <message>
        <source>削除しました</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>登録しました</source>
        <translation>Registered</translation>
    </message>
    <message>
        <source>時間</source>
        <comment>day list header: the time of an entry</comment>
        <translation>Time</translation>
    </message>
    <message>
        <source>修正中：%1</source>
        <translation>Editing: %1</translation>
    </message>
    <message>
        <source>修正しました</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>あと%1秒</source>
        <translation>%1 s left</translation>
    </message>
</context>
<context>
    <name>daylo::DaySummaryView</name>
    <message>
        <source>&#x3000;時間の重なりがあります</source>
        <translation> Work times overlap</translation>
    </message>
</context>
<context>
    <name>daylo::EarlierWork</name>
    <message>
        <source>最近の作業</source>
        <translation>Recent work</translation>
    </message>
    <message>
        <source>定型文・最近のメモ</source>
        <translation>Phrases and recent notes</translation>
    </message>
    <message>
        <source>以前の日報がありません。</source>
        <translation>There is no earlier daily report.</translation>
    </message>
    <message>
        <source>定型文がありません。環境設定で登録できます。</source>
        <translation>There are no phrases yet. The administrator adds them in the settings.</translation>
    </message>
    <message>
        <source>仕事番号 %1 が見つかりません。</source>
        <translation>Job number %1 was not found.</translation>
    </message>
</context>
<context>
    <name>daylo::EntryForm</name>
    <message>
        <source>年</source>
        <translation>/</translation>
    </message>
    <message>
        <source>月</source>
        <translation>/</translation>
    </message>
    <message>
        <source>日</source>
        <translation> </translation>
    </message>
    <message>
        <source>作業詳細</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>定型文</source>
        <translation>Phrases</translation>
    </message>
    <message>
        <source>登&#x3000;録</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>作業時間を無効(納品等)</source>
        <translation>Don&apos;t count work time (e.g. delivery)</translation>
    </message>
    <message>
        <source>前回と同じ</source>
        <translation>Same as last</translation>
    </message>
    <message>
        <source>最近の作業</source>
        <translation>Recent work</translation>
    </message>
    <message>
        <source>今週・今月</source>
        <translation>Week / Month</translation>
    </message>
    <message>
        <source>%1の日報を入力中</source>
        <translation>Entering the report for %1</translation>
    </message>
    <message>
        <source>%1 さんの日報</source>
        <translation>%1&apos;s report</translation>
    </message>
    <message>
        <source>キー</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>～</source>
        <translation>–</translation>
    </message>
    <message>
        <source>所要時間</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
</context>
<context>
    <name>daylo::EntrySession</name>
    <message>
        <source>未送信</source>
        <translation>Not sent</translation>
    </message>
</context>
<context>
    <name>daylo::HoursChart</name>
    <message>
        <source>%1/%2</source>
        <comment>month/day</comment>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>－</source>
        <translation>–</translation>
    </message>
    <message>
        <source>%1時間%2分</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>週の合計 %1</source>
        <translation>Week total %1</translation>
    </message>
    <message>
        <source>月の合計 %1</source>
        <translation>Month total %1</translation>
    </message>
    <message>
        <source>日報はありません。</source>
        <translation>No daily reports.</translation>
    </message>
    <message>
        <source>仕事ごとの時間</source>
        <translation>Hours by job</translation>
    </message>
    <message numerus="yes">
        <source>ほか %n件</source>
        <translation>
            <numerusform>%n more</numerusform>
            <numerusform>%n more</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>daylo::HoursPage</name>
    <message>
        <source>今週・今月</source>
        <translation>Week / Month</translation>
    </message>
    <message>
        <source>今週</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>今月</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>表示中</source>
        <translation>Shown</translation>
    </message>
    <message>
        <source>%1年%2月%3日 ～ %4月%5日</source>
        <translation>%2/%3/%1 – %4/%5</translation>
    </message>
    <message>
        <source>%1年%2月</source>
        <translation>%2/%1</translation>
    </message>
</context>
<context>
    <name>daylo::IdKeypad</name>
    <message>
        <source>IDで選ぶ</source>
        <translation>Choose by ID</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>1文字消す</source>
        <translation>Delete one digit</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>daylo::IdleWarning</name>
    <message>
        <source>続ける</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>操作がないため、%1 秒後にログアウトします。</source>
        <translation>No activity: you will be logged out in %1 s.</translation>
    </message>
    <message>
        <source>ログアウト</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>%1 さん</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>daylo::JobPage</name>
    <message>
        <source>仕事番号選択</source>
        <translation>Select job number</translation>
    </message>
</context>
<context>
    <name>daylo::KeypadPage</name>
    <message>
        <source>作業時間選択</source>
        <translation>Select work time</translation>
    </message>
    <message>
        <source>所要時間</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>10分</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>1分</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>確&#x3000;認</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>daylo::KioskMode</name>
    <message>
        <source>終了するには管理者のパスワードを入力してください</source>
        <translation>Enter the administrator&apos;s password to quit</translation>
    </message>
    <message>
        <source>パスワードが正しくありません</source>
        <translation>The password is not correct</translation>
    </message>
    <message>
        <source>管理者(000)が登録されていないため、ここからは終了できません。管理者はサービスマネージャー(systemctl stop)で停止できます。</source>
        <translation>There is no administrator (000), so the program cannot be closed here. The administrator can stop it with the service manager (systemctl stop).</translation>
    </message>
    <message>
        <source>パスワードを続けて間違えたため、%1秒後まで入力できません。</source>
        <translation>Too many wrong passwords in a row: try again in %1 s.</translation>
    </message>
    <message>
        <source>データベースを開くまでは、ここからは終了できません。管理者はサービスマネージャー(systemctl stop)で停止できます。</source>
        <translation>Until the database is open, the program cannot be closed from here. An administrator can stop it through the service manager (systemctl stop).</translation>
    </message>
</context>
<context>
    <name>daylo::LanguagePanel</name>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>daylo::ListPage</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>daylo::LoginBanner</name>
    <message>
        <source>ちがう</source>
        <translation>Not me</translation>
    </message>
    <message>
        <source>%1 さんでログインしました</source>
        <translation>Logged in as %1</translation>
    </message>
</context>
<context>
    <name>daylo::LogoutBar</name>
    <message>
        <source>修正</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>%1秒後にログアウトします</source>
        <translation>Logging out in %1 s</translation>
    </message>
</context>
<context>
    <name>daylo::MainWindow</name>
    <message>
        <source>作業日報入力</source>
        <translation>Daily work report entry</translation>
    </message>
    <message>
        <source>列幅の設定ファイルを保存できません。
</source>
        <translation>Cannot save the column width settings file.
</translation>
    </message>
    <message>
        <source>パスワードを入力してください</source>
        <translation>Please enter the password</translation>
    </message>
    <message>
        <source>データベースの接続先を指定してください</source>
        <translation>Please choose the database location</translation>
    </message>
    <message>
        <source>ログインしてください。</source>
        <translation>Please log in.</translation>
    </message>
    <message>
        <source>パスワードが正しくありません</source>
        <translation>The password is wrong</translation>
    </message>
    <message>
        <source>データが多いため、索引を作成すると操作が速くなります。作成しますか？</source>
        <translation>There is a lot of data. Creating an index will make the program faster. Create the index now?</translation>
    </message>
    <message>
        <source>この端末の日報を共有のデータベースへ送信できません。管理者に連絡してください。</source>
        <translation>The reports kept on this tablet cannot be sent to the shared database. Please contact your administrator.</translation>
    </message>
    <message>
        <source>パスワードを続けて間違えたため、%1秒後まで入力できません。</source>
        <translation>Too many wrong passwords in a row: try again in %1 s.</translation>
    </message>
    <message>
        <source>前回終了時に修正中だった入力は復元しませんでした。一覧から修正し直してください。</source>
        <translation>The correction in progress when the program ended was not restored. Please edit the line again from the list.</translation>
    </message>
    <message>
        <source>前回終了時の入力を復元しました(日付は正しくないため今日にしました)</source>
        <translation>The entry from before the program ended was restored (its date was not valid: today is used)</translation>
    </message>
    <message>
        <source>前回終了時の入力を復元しました</source>
        <translation>The entry from before the program ended was restored</translation>
    </message>
    <message>
        <source>管理者のパスワードが設定されていないため、だれでもこの端末を終了できます。事務所の利用者設定で000のパスワードを設定してください。</source>
        <translation>No administrator password is set: anyone can close this tablet. Set a password for user 000 in the office&apos;s user settings.</translation>
    </message>
</context>
<context>
    <name>daylo::PasswordPad</name>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>1字消す</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>大文字</source>
        <translation>Capital letters</translation>
    </message>
    <message>
        <source>数字に切り替え</source>
        <translation>Switch to digits</translation>
    </message>
    <message>
        <source>英字に切り替え</source>
        <translation>Switch to letters</translation>
    </message>
</context>
<context>
    <name>daylo::ProductInfoDialog</name>
    <message>
        <source>製品のご案内:</source>
        <translation>Product information:</translation>
    </message>
    <message>
        <source>オンラインストアでお求めいただけます</source>
        <translation>Available from our online store</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>製品案内</source>
        <translation>Product info</translation>
    </message>
</context>
<context>
    <name>daylo::RatePage</name>
    <message>
        <source>作業単価(h)</source>
        <translation>Hourly rate</translation>
    </message>
</context>
<context>
    <name>daylo::RecentWorkPanel</name>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>daylo::ReportPage</name>
    <message>
        <source>登録しました</source>
        <translation>Registered</translation>
    </message>
    <message>
        <source>更新先の同日時＆時刻に既に業務が存在します。</source>
        <translation>Another entry already exists at the same date and time.</translation>
    </message>
    <message>
        <source>ほかの日報と時間が重なっています。登録しますか？</source>
        <translation>The time overlaps with another daily report. Register anyway?</translation>
    </message>
    <message>
        <source>ログインしてください。</source>
        <translation>Please log in.</translation>
    </message>
    <message>
        <source>削除していいですか？<byte value="xd"/>
</source>
        <translation>Are you sure you want to delete this?<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>この日報は他の端末で変更されています。一覧を更新します。</source>
        <translation>This daily report was changed on another device. The list will be refreshed.</translation>
    </message>
    <message>
        <source>%1の日報を登録しました</source>
        <translation>Registered for %1</translation>
    </message>
</context>
<context>
    <name>daylo::SettingsPage</name>
    <message>
        <source>フォルダー指定</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>入力形式</source>
        <translation>Input style</translation>
    </message>
    <message>
        <source>ウイザード形式</source>
        <translation>Step-by-step</translation>
    </message>
    <message>
        <source>ボタン形式</source>
        <translation>Button style</translation>
    </message>
    <message>
        <source>作業種別・内容の選択リスト</source>
        <translation>Choices for work type and work content</translation>
    </message>
    <message>
        <source>登録データ</source>
        <translation>Registered data</translation>
    </message>
    <message>
        <source>過去の日報からリストアップ(全員共通)</source>
        <translation>From past daily reports (all users)</translation>
    </message>
    <message>
        <source>過去の日報からリストアップ(利用者のみ)</source>
        <translation>From past daily reports (this user only)</translation>
    </message>
    <message>
        <source>得意先別に登録した作業種別・内容から選択</source>
        <translation>Work types and contents registered per customer</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>%1分</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>操作がないときの自動ログアウト</source>
        <translation>Auto log out when not in use</translation>
    </message>
    <message>
        <source>索引を作成</source>
        <translation>Create index</translation>
    </message>
    <message>
        <source>索引を削除</source>
        <translation>Delete index</translation>
    </message>
    <message>
        <source>データベース(データベース名はdayloK5.db3です)</source>
        <translation>Database (the database name is dayloK5.db3)</translation>
    </message>
    <message>
        <source>索引(データが多いときに操作を速くします)</source>
        <translation>Index (faster with a lot of data)</translation>
    </message>
    <message>
        <source>あり</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>No</translation>
    </message>
    <message>
        <source>一部(%1/%2)</source>
        <translation>Partly (%1/%2)</translation>
    </message>
    <message>
        <source>日報 %1 件&#x3000;索引: %2</source>
        <translation>Daily reports: %1 / Index: %2</translation>
    </message>
    <message>
        <source>索引を作成しています…</source>
        <translation>Creating index…</translation>
    </message>
    <message>
        <source>ログインしていないときの言語</source>
        <translation>Language when not logged in</translation>
    </message>
    <message>
        <source>登録後の自動ログアウト</source>
        <translation>Automatic logout after registering</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>する</source>
        <translation>On</translation>
    </message>
    <message>
        <source>キオスクモード</source>
        <translation>Kiosk mode</translation>
    </message>
    <message>
        <source>単価と金額の行</source>
        <translation>Rate and pay line</translation>
    </message>
    <message>
        <source>表示する</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>表示しない</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>定型文の編集</source>
        <translation>Edit phrases</translation>
    </message>
    <message>
        <source>作業詳細の定型文(1行に1つ)</source>
        <translation>Phrases for the work details (one per line)</translation>
    </message>
    <message>
        <source>定型文を保存</source>
        <translation>Save phrases</translation>
    </message>
    <message>
        <source>定型文を保存しました。</source>
        <translation>The phrases were saved.</translation>
    </message>
    <message>
        <source>データと入力</source>
        <translation>Data and entry</translation>
    </message>
    <message>
        <source>ログインと表示</source>
        <translation>Login and display</translation>
    </message>
    <message>
        <source>表示中</source>
        <translation>Shown</translation>
    </message>
    <message>
        <source>管理者(000)のパスワードが設定されていないため、キオスクモードにできません。事務所の利用者設定でパスワードを設定してください。</source>
        <translation>The administrator (000) has no password, so kiosk mode cannot be turned on. Set a password in the office&apos;s user settings.</translation>
    </message>
    <message>
        <source>コマンドライン(--kiosk)で指定されているため、ここでは変えられません。</source>
        <translation>Set on the command line (--kiosk): it cannot be changed here.</translation>
    </message>
    <message>
        <source>管理者のパスワードが設定されていないため、だれでもこの端末を終了できます。</source>
        <translation>No administrator password is set: anyone can close this tablet.</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>daylo::ShareBar</name>
    <message>
        <source>共有のデータベースが応答しません。この端末に保存しています（未送信 %1件）</source>
        <translation>The shared database does not answer. Saving on this tablet (%1 not sent)</translation>
    </message>
    <message>
        <source>共有のデータベースに接続できません。この端末に保存しています（未送信 %1件）</source>
        <translation>Cannot reach the shared database. Saving on this tablet (%1 not sent yet)</translation>
    </message>
    <message>
        <source>別のデータベース（%1）の未送信 %2件は、そのファイルに戻るまで送信しません。</source>
        <translation>%2 unsent reports for another database (%1) are kept until that file is back.</translation>
    </message>
    <message>
        <source>この端末の保存ファイルを開けません。未送信の日報は残しています。管理者に連絡してください。</source>
        <translation>This tablet&apos;s store file cannot be opened. Unsent reports are kept. Please contact the administrator.</translation>
    </message>
    <message>
        <source>この端末の保存ファイルが壊れていたため、別の名前で残しました。未送信の日報は管理者が送信できます。</source>
        <translation>This tablet&apos;s store file was damaged and has been kept under another name. The administrator can send its unsent reports.</translation>
    </message>
</context>
<context>
    <name>daylo::ShareWaitPage</name>
    <message>
        <source>共有のデータベースの応答を待っています。ネットワークを確認してください。</source>
        <translation>Waiting for the shared database to answer. Please check the network.</translation>
    </message>
    <message>
        <source>別のファイルを選ぶ</source>
        <translation>Choose another file</translation>
    </message>
    <message>
        <source>データベースの接続先が設定されていません。管理者に連絡してください。</source>
        <translation>No database is set for this tablet. Please contact your administrator.</translation>
    </message>
    <message>
        <source>共有のデータベースが見つかりません。共有フォルダーがつながるのを待っています。</source>
        <translation>The shared database is not there. Waiting for the shared folder to connect.</translation>
    </message>
</context>
<context>
    <name>daylo::StartEndPage</name>
    <message>
        <source>作業時間選択</source>
        <translation>Select work time</translation>
    </message>
    <message>
        <source>時</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>確&#x3000;認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>End</translation>
    </message>
</context>
<context>
    <name>daylo::StepBar</name>
    <message>
        <source>日付選択</source>
        <translation>Select date</translation>
    </message>
    <message>
        <source>作業時間</source>
        <translation>Work time</translation>
    </message>
    <message>
        <source>日&#x3000;報</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>daylo::TopBar</name>
    <message>
        <source>作業日報集計ソフト</source>
        <translation>Daily work report summary</translation>
    </message>
    <message>
        <source>ログイン</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>環境設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>製品案内</source>
        <translation>Product info</translation>
    </message>
    <message>
        <source>プログラムを終了します</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>ログアウト</source>
        <translation>Log out</translation>
    </message>
</context>
<context>
    <name>daylo::UserPage</name>
    <message>
        <source>利用者選択</source>
        <translation>Select user</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>部&#x3000;署</source>
        <translation>Dept.</translation>
    </message>
    <message>
        <source>名&#x3000;前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>利用者ID %1 が見つかりません。</source>
        <translation>User ID %1 was not found.</translation>
    </message>
</context>
<context>
    <name>daylo::WindowPages</name>
    <message>
        <source>得意先名称</source>
        <translation>Customer name</translation>
    </message>
    <message>
        <source>仕事名称</source>
        <translation>Job name</translation>
    </message>
</context>
</TS>

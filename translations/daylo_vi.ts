<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN" sourcelanguage="ja">
<context>
    <name>ConnectionFile</name>
    <message>
        <source>接続設定ファイルが大きすぎます。内容を確認してください。
%1</source>
        <translation>Tệp cài đặt kết nối quá lớn. Vui lòng kiểm tra nội dung tệp.
%1</translation>
    </message>
    <message>
        <source>接続設定ファイルを読み込めません。
%1
%2</source>
        <translation>Không đọc được tệp cài đặt kết nối.
%1
%2</translation>
    </message>
    <message>
        <source>接続設定ファイルを保存できません。
%1
データベースのパスに改行などの制御文字があります。</source>
        <translation>Không lưu được tệp cài đặt kết nối.
%1
Đường dẫn cơ sở dữ liệu có ký tự điều khiển (ví dụ: xuống dòng).</translation>
    </message>
    <message>
        <source>接続設定ファイルを保存できません。
%1
%2</source>
        <translation>Không lưu được tệp cài đặt kết nối.
%1
%2</translation>
    </message>
    <message>
        <source>設定ファイルを保存できません。
%1
%2</source>
        <translation>Không lưu được tệp cài đặt.
%1
%2</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>番号の上限に達しました。管理者に連絡してください。</source>
        <translation>Số đã đạt giới hạn tối đa. Vui lòng liên hệ người quản lý.</translation>
    </message>
    <message>
        <source>金額が大きすぎて計算できません。</source>
        <translation>Số tiền quá lớn, không tính được.</translation>
    </message>
    <message>
        <source>データベースファイルが元の場所に見つかりません（移動されたか、共有フォルダーへの接続が切れています）。接続を確認してから、もう一度操作してください。</source>
        <translation>Không tìm thấy tệp cơ sở dữ liệu ở vị trí cũ (tệp đã bị di chuyển, hoặc mất kết nối với thư mục dùng chung). Hãy kiểm tra kết nối rồi thử lại.</translation>
    </message>
    <message>
        <source>データベースは他のプログラムが使用中です。しばらく待ってからもう一度操作してください。</source>
        <translation>Cơ sở dữ liệu đang được chương trình khác sử dụng. Vui lòng đợi một lát rồi thử lại.</translation>
    </message>
    <message>
        <source>データベースファイルに書き込めません（読み取り専用です）。ファイルの書き込み権限を確認してください。</source>
        <translation>Không ghi được vào tệp cơ sở dữ liệu (tệp chỉ đọc). Vui lòng kiểm tra quyền ghi của tệp.</translation>
    </message>
    <message>
        <source>データベースファイルを開けません。ファイルの場所と権限を確認してください。</source>
        <translation>Không mở được tệp cơ sở dữ liệu. Vui lòng kiểm tra vị trí và quyền truy cập của tệp.</translation>
    </message>
    <message>
        <source>指定されたファイルはデータベースではありません。データベースの接続先を確認してください。</source>
        <translation>Tệp đã chọn không phải là cơ sở dữ liệu. Vui lòng kiểm tra vị trí cơ sở dữ liệu.</translation>
    </message>
    <message>
        <source>データベースファイルが壊れています。管理者に連絡してください。</source>
        <translation>Tệp cơ sở dữ liệu bị hỏng. Vui lòng liên hệ người quản lý.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りないため、データベースに書き込めません。</source>
        <translation>Không ghi được vào cơ sở dữ liệu vì ổ đĩa không đủ dung lượng trống.</translation>
    </message>
    <message>
        <source>データベースファイルの読み書きに失敗しました。</source>
        <translation>Đọc hoặc ghi tệp cơ sở dữ liệu không thành công.</translation>
    </message>
    <message>
        <source>データベースへのアクセスが許可されていません。</source>
        <translation>Không có quyền truy cập cơ sở dữ liệu.</translation>
    </message>
    <message>
        <source>データベースの制約に違反するため登録できません。</source>
        <translation>Không lưu được vì vi phạm ràng buộc của cơ sở dữ liệu.</translation>
    </message>
    <message>
        <source>データベースの処理中にエラーが発生しました。</source>
        <translation>Đã xảy ra lỗi khi xử lý cơ sở dữ liệu.</translation>
    </message>
    <message>
        <source>データベースのフォルダー「%1」に書き込めません（ジャーナルファイルを作れません）。フォルダーの書き込み権限を確認してください。</source>
        <translation>Không ghi được vào thư mục cơ sở dữ liệu “%1” (không tạo được tệp journal). Vui lòng kiểm tra quyền ghi của thư mục.</translation>
    </message>
    <message>
        <source>データベースファイルはWALモードのまま他のプログラムが開いているため、共有できません。事務所のプログラムでファイルを閉じるか、ジャーナルモードをDELETEに戻してから、もう一度起動してください。</source>
        <translation>Không thể dùng chung tệp cơ sở dữ liệu vì một chương trình khác đang mở tệp ở chế độ WAL. Hãy đóng tệp trong chương trình ở văn phòng, hoặc đặt lại chế độ journal về DELETE, rồi khởi động lại chương trình này.</translation>
    </message>
</context>
<context>
    <name>DaySummary</name>
    <message>
        <source>本日合計 %1時間%2分（%3件）</source>
        <translation>Tổng trong ngày: %1 giờ %2 phút (%3 mục)</translation>
    </message>
    <message>
        <source>単価 %1円</source>
        <translation>Đơn giá: %1 yên</translation>
    </message>
    <message>
        <source>単価 %1円 × %2時間%3分 = %4円</source>
        <translation>Đơn giá: %1 yên × %2 giờ %3 phút = %4 yên</translation>
    </message>
    <message>
        <source>%1&#x3000;通常 %2円・残業 %3円・深夜 %4円・早朝 %5円</source>
        <translation>%1 (yên): thường %2 · tăng ca %3 · đêm %4 · sáng sớm %5</translation>
    </message>
    <message>
        <source>平日</source>
        <translation>Ngày thường</translation>
    </message>
    <message>
        <source>日曜・祝日</source>
        <translation>Chủ nhật/ngày lễ</translation>
    </message>
    <message>
        <source>%1/%2の合計 %3時間%4分（%5件）</source>
        <translation>Tổng ngày %2/%1: %3 giờ %4 phút (%5 mục)</translation>
    </message>
</context>
<context>
    <name>EntryHistory</name>
    <message>
        <source>削除した日報を元に戻せません。</source>
        <translation>Không khôi phục được báo cáo ngày đã xóa.</translation>
    </message>
</context>
<context>
    <name>EntrySession</name>
    <message>
        <source>%1 の日報は登録できません。日付を選び直してください。</source>
        <translation>Không thể đăng ký báo cáo ngày %1. Vui lòng chọn lại ngày.</translation>
    </message>
</context>
<context>
    <name>Figures</name>
    <message>
        <source>単価または割増率が計算できる範囲を超えています。管理者に連絡してください。</source>
        <translation>Đơn giá hoặc tỷ lệ phụ cấp vượt quá phạm vi có thể tính. Vui lòng liên hệ người quản lý.</translation>
    </message>
</context>
<context>
    <name>Foreman</name>
    <message>
        <source>この日は%1さんが承認済みです。変更するには%1さんに差戻しを頼んでください。</source>
        <translation>Ngày này đã được %1 duyệt. Muốn thay đổi, hãy nhờ %1 mở lại.</translation>
    </message>
    <message>
        <source>差戻しの理由を選んでください。</source>
        <translation>Hãy chọn lý do mở lại.</translation>
    </message>
    <message>
        <source>この日は承認されていません。</source>
        <translation>Ngày này chưa được duyệt.</translation>
    </message>
    <message>
        <source>入力する人を選んでください。</source>
        <translation>Hãy chọn người cần nhập.</translation>
    </message>
    <message>
        <source>班長 %1が入力</source>
        <translation>Tổ trưởng %1 đã nhập</translation>
    </message>
    <message>
        <source>承認</source>
        <translation>Đã duyệt</translation>
    </message>
    <message>
        <source>承認後に変更あり</source>
        <translation>Đã thay đổi sau khi duyệt</translation>
    </message>
    <message>
        <source>差戻し</source>
        <translation>Mở lại</translation>
    </message>
    <message>
        <source>暗証番号は4～8桁の数字にしてください。</source>
        <translation>Mã PIN phải gồm 4 đến 8 chữ số.</translation>
    </message>
    <message>
        <source>暗証番号を確かめられませんでした。</source>
        <translation>Không thể kiểm tra mã PIN.</translation>
    </message>
    <message>
        <source>班長として登録されていません。</source>
        <translation>Chưa được đăng ký làm tổ trưởng.</translation>
    </message>
    <message>
        <source>暗証番号を続けて間違えたため、あと%1分お待ちください。</source>
        <translation>Nhập sai mã PIN quá nhiều lần. Vui lòng đợi thêm %1 phút.</translation>
    </message>
    <message>
        <source>暗証番号が違います（あと%1回）。</source>
        <translation>Mã PIN sai (còn %1 lần).</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>＝ %1時間%2分</source>
        <translation>= %1 giờ %2 phút</translation>
    </message>
</context>
<context>
    <name>LocalFile</name>
    <message>
        <source>リンクを置き換えられません</source>
        <translation>Không thay thế được liên kết</translation>
    </message>
</context>
<context>
    <name>LocalStore</name>
    <message>
        <source>この日報は今、共有のデータベースへ送信中です。しばらく待ってから、もう一度操作してください。</source>
        <translation>Báo cáo ngày này đang được gửi lên cơ sở dữ liệu dùng chung. Vui lòng đợi một lát rồi thử lại.</translation>
    </message>
    <message>
        <source>端末の保存ファイルを作れません。</source>
        <translation>Không tạo được tệp lưu trên thiết bị này.</translation>
    </message>
    <message>
        <source>削除した日報を元に戻せません。</source>
        <translation>Không khôi phục được báo cáo ngày đã xóa.</translation>
    </message>
    <message>
        <source>端末の保存ファイルを読めません。</source>
        <translation>Không đọc được tệp lưu của máy tính bảng.</translation>
    </message>
    <message>
        <source>読めない日報は取り込めません。</source>
        <translation>Không thể nhận báo cáo không đọc được.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>エラー</source>
        <translation>Lỗi</translation>
    </message>
    <message>
        <source>すでに起動しています。</source>
        <translation>Chương trình đang chạy rồi.</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Xác nhận</translation>
    </message>
    <message>
        <source>作業日報入力アプリケーション</source>
        <translation>Ứng dụng nhập báo cáo công việc hằng ngày</translation>
    </message>
</context>
<context>
    <name>NumberText</name>
    <message>
        <source>「%1」は正しい数値ではありません。</source>
        <translation>“%1” không phải là số hợp lệ.</translation>
    </message>
</context>
<context>
    <name>OfficeCaption</name>
    <message>
        <source>仕事番号</source>
        <translation>Mã công việc</translation>
    </message>
    <message>
        <source>作業種別</source>
        <translation>Loại việc</translation>
    </message>
    <message>
        <source>作業内容</source>
        <translation>Nội dung</translation>
    </message>
</context>
<context>
    <name>OutboxSender</name>
    <message>
        <source>事務所で変更されたか削除された日報（%1 %2 %3）は、削除しませんでした。</source>
        <translation>Báo cáo ngày đã bị văn phòng sửa hoặc xóa (%1 %2 %3) nên không bị xóa.</translation>
    </message>
</context>
<context>
    <name>Paths</name>
    <message>
        <source>ホームフォルダーがないため、設定とデータの保存先を決められません。
環境変数 HOME に既存のフォルダーを絶対パスで指定してから起動してください。
HOME=%1</source>
        <translation>Không có thư mục chính (home) nên không xác định được nơi lưu cài đặt và dữ liệu.
Hãy đặt biến môi trường HOME là đường dẫn tuyệt đối tới một thư mục có sẵn, rồi khởi động chương trình.
HOME=%1</translation>
    </message>
    <message>
        <source>(未設定)</source>
        <translation>(chưa đặt)</translation>
    </message>
</context>
<context>
    <name>ProductInfo</name>
    <message>
        <source>現場の作業日報をタブレットで入力し、事務所と同じデータベースに記録します。</source>
        <translation>Nhập báo cáo công việc hằng ngày bằng máy tính bảng tại hiện trường, và ghi vào cùng cơ sở dữ liệu với văn phòng.</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Dán</translation>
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
        <translation>Hủy</translation>
    </message>
    <message>
        <source>はい</source>
        <translation>Có</translation>
    </message>
    <message>
        <source>いいえ</source>
        <translation>Không</translation>
    </message>
    <message>
        <source>再試行</source>
        <translation>Thử lại</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Đóng</translation>
    </message>
</context>
<context>
    <name>Registration</name>
    <message>
        <source>時間が選択されていません。</source>
        <translation>Chưa chọn thời gian.</translation>
    </message>
    <message>
        <source>%1が入力されていません</source>
        <translation>Chưa nhập %1</translation>
    </message>
    <message>
        <source>%1時間%2分</source>
        <translation>%1 giờ %2 phút</translation>
    </message>
    <message>
        <source>%1時間</source>
        <translation>%1 giờ</translation>
    </message>
</context>
<context>
    <name>ReportDate</name>
    <message>
        <source>月</source>
        <translation>T2</translation>
    </message>
    <message>
        <source>火</source>
        <translation>T3</translation>
    </message>
    <message>
        <source>水</source>
        <translation>T4</translation>
    </message>
    <message>
        <source>木</source>
        <translation>T5</translation>
    </message>
    <message>
        <source>金</source>
        <translation>T6</translation>
    </message>
    <message>
        <source>土</source>
        <translation>T7</translation>
    </message>
    <message>
        <source>日</source>
        <translation>CN</translation>
    </message>
    <message>
        <source>日曜日</source>
        <translation>Chủ nhật</translation>
    </message>
    <message>
        <source>平日</source>
        <translation>Ngày thường</translation>
    </message>
    <message>
        <source>%1/%2（%3）</source>
        <translation>%2/%1 (%3)</translation>
    </message>
</context>
<context>
    <name>ShareLine</name>
    <message>
        <source>共有のデータベースが応答しません。</source>
        <translation>Cơ sở dữ liệu dùng chung không phản hồi.</translation>
    </message>
</context>
<context>
    <name>TabletSource</name>
    <message>
        <source>この端末の保存ファイルに未送信の日報が残っていて、開けません。日報の順番が変わらないよう、管理者が直すまで登録と削除はできません。</source>
        <translation>Tệp lưu của máy này còn báo cáo chưa gửi và không mở được. Để giữ đúng thứ tự báo cáo, không thể đăng ký hay xóa cho đến khi quản trị viên sửa xong.</translation>
    </message>
    <message>
        <source>共有のデータベースに接続できないため、定型文を保存できません。</source>
        <translation>Không kết nối được cơ sở dữ liệu dùng chung nên không thể lưu mẫu câu.</translation>
    </message>
</context>
<context>
    <name>daylo::CalendarPage</name>
    <message>
        <source>日付選択</source>
        <translation>Chọn ngày</translation>
    </message>
    <message>
        <source>◀ 前月</source>
        <translation>◀ Tháng trước</translation>
    </message>
    <message>
        <source>次月 ▶</source>
        <translation>Tháng sau ▶</translation>
    </message>
    <message>
        <source>yyyy年MM月dd日</source>
        <translation>dd/MM/yyyy</translation>
    </message>
</context>
<context>
    <name>daylo::ChoicePage</name>
    <message>
        <source>過去の日報からリストアップ(全員共通)</source>
        <translation>Lấy từ báo cáo ngày trước đây (mọi người)</translation>
    </message>
    <message>
        <source>日報が登録されると、その作業種別・内容がここに並びます。</source>
        <translation>Loại việc và nội dung việc của các báo cáo ngày đã đăng ký sẽ hiện ở đây.</translation>
    </message>
    <message>
        <source>過去の日報からリストアップ(利用者のみ)</source>
        <translation>Lấy từ báo cáo ngày trước đây (chỉ người dùng này)</translation>
    </message>
    <message>
        <source>この利用者の日報が登録されると、その作業種別・内容がここに並びます。</source>
        <translation>Loại việc và nội dung việc của các báo cáo ngày mà người dùng này đã đăng ký sẽ hiện ở đây.</translation>
    </message>
    <message>
        <source>得意先別に登録した作業種別・内容から選択</source>
        <translation>Loại việc và nội dung việc đã lưu theo khách hàng</translation>
    </message>
    <message>
        <source>事務所のプログラムで、この得意先の作業種別・内容を登録してください。</source>
        <translation>Hãy lưu loại việc và nội dung việc của khách hàng này trong chương trình của văn phòng.</translation>
    </message>
    <message>
        <source>登録データ</source>
        <translation>Dữ liệu đã lưu</translation>
    </message>
    <message>
        <source>事務所のプログラムで作業種別・内容を登録してください。</source>
        <translation>Hãy lưu loại việc và nội dung việc trong chương trình của văn phòng.</translation>
    </message>
    <message>
        <source>選べる項目がありません。</source>
        <translation>Danh sách này chưa có mục nào để chọn.</translation>
    </message>
    <message>
        <source>このリストは、環境設定の「作業種別・内容の選択リスト」で選んだ「%1」から作られます。</source>
        <translation>Danh sách được lấy từ “%1”, đã chọn ở “Danh sách chọn loại việc và nội dung việc” trong Cài đặt.</translation>
    </message>
</context>
<context>
    <name>daylo::DayLineActions</name>
    <message>
        <source>削除</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>修正</source>
        <translation>Sửa</translation>
    </message>
</context>
<context>
    <name>daylo::DayListPanel</name>
    <message>
        <source>修正をやめる</source>
        <translation>Thôi sửa</translation>
    </message>
    <message>
        <source>削除しました</source>
        <translation>Đã xóa</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Hoàn tác</translation>
    </message>
    <message>
        <source>登録しました</source>
        <translation>Đã lưu</translation>
    </message>
    <message>
        <source>時間</source>
        <comment>day list header: the time of an entry</comment>
        <translation>Thời gian</translation>
    </message>
    <message>
        <source>修正中：%1</source>
        <translation>Đang sửa: %1</translation>
    </message>
    <message>
        <source>修正しました</source>
        <translation>Đã sửa</translation>
    </message>
    <message>
        <source>あと%1秒</source>
        <translation>còn %1 giây</translation>
    </message>
</context>
<context>
    <name>daylo::DaySummaryView</name>
    <message>
        <source>&#x3000;時間の重なりがあります</source>
        <translation> Có giờ làm bị trùng</translation>
    </message>
</context>
<context>
    <name>daylo::EarlierWork</name>
    <message>
        <source>最近の作業</source>
        <translation>Việc gần đây</translation>
    </message>
    <message>
        <source>定型文・最近のメモ</source>
        <translation>Mẫu câu và ghi chú gần đây</translation>
    </message>
    <message>
        <source>以前の日報がありません。</source>
        <translation>Không có báo cáo ngày trước đó.</translation>
    </message>
    <message>
        <source>定型文がありません。環境設定で登録できます。</source>
        <translation>Chưa có mẫu câu. Quản trị viên thêm trong phần cài đặt.</translation>
    </message>
    <message>
        <source>仕事番号 %1 が見つかりません。</source>
        <translation>Không tìm thấy mã công việc %1.</translation>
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
        <translation>Ghi chú</translation>
    </message>
    <message>
        <source>定型文</source>
        <translation>Mẫu câu</translation>
    </message>
    <message>
        <source>登&#x3000;録</source>
        <translation>Lưu</translation>
    </message>
    <message>
        <source>作業時間を無効(納品等)</source>
        <translation>Không tính giờ làm (giao hàng, v.v.)</translation>
    </message>
    <message>
        <source>前回と同じ</source>
        <translation>Giống lần trước</translation>
    </message>
    <message>
        <source>最近の作業</source>
        <translation>Việc gần đây</translation>
    </message>
    <message>
        <source>今週・今月</source>
        <translation>Tuần / Tháng</translation>
    </message>
    <message>
        <source>%1の日報を入力中</source>
        <translation>Đang nhập báo cáo ngày %1</translation>
    </message>
    <message>
        <source>%1 さんの日報</source>
        <translation>Báo cáo của %1</translation>
    </message>
    <message>
        <source>キー</source>
        <translation>Phím</translation>
    </message>
    <message>
        <source>～</source>
        <translation>–</translation>
    </message>
    <message>
        <source>所要時間</source>
        <translation>Thời lượng</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>giờ</translation>
    </message>
    <message>
        <source>分</source>
        <translation>phút</translation>
    </message>
</context>
<context>
    <name>daylo::EntrySession</name>
    <message>
        <source>未送信</source>
        <translation>Chưa gửi</translation>
    </message>
</context>
<context>
    <name>daylo::HoursChart</name>
    <message>
        <source>%1/%2</source>
        <comment>month/day</comment>
        <translation>%2/%1</translation>
    </message>
    <message>
        <source>－</source>
        <translation>–</translation>
    </message>
    <message>
        <source>%1時間%2分</source>
        <translation>%1 giờ %2 phút</translation>
    </message>
    <message>
        <source>週の合計 %1</source>
        <translation>Tổng tuần %1</translation>
    </message>
    <message>
        <source>月の合計 %1</source>
        <translation>Tổng tháng %1</translation>
    </message>
    <message>
        <source>日報はありません。</source>
        <translation>Không có báo cáo ngày.</translation>
    </message>
    <message>
        <source>仕事ごとの時間</source>
        <translation>Giờ theo công việc</translation>
    </message>
    <message numerus="yes">
        <source>ほか %n件</source>
        <translation>
            <numerusform>%n mục khác</numerusform>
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
        <translation>Tuần / Tháng</translation>
    </message>
    <message>
        <source>今週</source>
        <translation>Tuần này</translation>
    </message>
    <message>
        <source>今月</source>
        <translation>Tháng này</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Quay lại</translation>
    </message>
    <message>
        <source>表示中</source>
        <translation>Đang xem</translation>
    </message>
    <message>
        <source>%1年%2月%3日 ～ %4月%5日</source>
        <translation>%3/%2/%1 – %5/%4</translation>
    </message>
    <message>
        <source>%1年%2月</source>
        <translation>Tháng %2/%1</translation>
    </message>
</context>
<context>
    <name>daylo::IdKeypad</name>
    <message>
        <source>IDで選ぶ</source>
        <translation>Chọn theo ID</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>1文字消す</source>
        <translation>Xóa một số</translation>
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
        <translation>Tiếp tục</translation>
    </message>
    <message>
        <source>操作がないため、%1 秒後にログアウトします。</source>
        <translation>Không có thao tác: sẽ đăng xuất sau %1 giây.</translation>
    </message>
    <message>
        <source>ログアウト</source>
        <translation>Đăng xuất</translation>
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
        <translation>Chọn mã công việc</translation>
    </message>
</context>
<context>
    <name>daylo::KeypadPage</name>
    <message>
        <source>作業時間選択</source>
        <translation>Chọn giờ làm</translation>
    </message>
    <message>
        <source>所要時間</source>
        <translation>Thời lượng</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>giờ</translation>
    </message>
    <message>
        <source>分</source>
        <translation>phút</translation>
    </message>
    <message>
        <source>10分</source>
        <translation>10 phút</translation>
    </message>
    <message>
        <source>1分</source>
        <translation>1 phút</translation>
    </message>
    <message>
        <source>確&#x3000;認</source>
        <translation>Xác nhận</translation>
    </message>
</context>
<context>
    <name>daylo::KioskMode</name>
    <message>
        <source>終了するには管理者のパスワードを入力してください</source>
        <translation>Nhập mật khẩu quản trị viên để thoát</translation>
    </message>
    <message>
        <source>パスワードが正しくありません</source>
        <translation>Mật khẩu không đúng</translation>
    </message>
    <message>
        <source>管理者(000)が登録されていないため、ここからは終了できません。管理者はサービスマネージャー(systemctl stop)で停止できます。</source>
        <translation>Không có quản trị viên (000) nên không thể thoát chương trình tại đây. Quản trị viên có thể dừng chương trình bằng trình quản lý dịch vụ (systemctl stop).</translation>
    </message>
    <message>
        <source>パスワードを続けて間違えたため、%1秒後まで入力できません。</source>
        <translation>Đã nhập sai mật khẩu quá nhiều lần: hãy thử lại sau %1 giây.</translation>
    </message>
    <message>
        <source>データベースを開くまでは、ここからは終了できません。管理者はサービスマネージャー(systemctl stop)で停止できます。</source>
        <translation>Chưa mở được cơ sở dữ liệu nên không thể thoát từ đây. Quản trị viên có thể dừng chương trình bằng trình quản lý dịch vụ (systemctl stop).</translation>
    </message>
</context>
<context>
    <name>daylo::LanguagePanel</name>
    <message>
        <source>戻る</source>
        <translation>Quay lại</translation>
    </message>
</context>
<context>
    <name>daylo::ListPage</name>
    <message>
        <source>キャンセル</source>
        <translation>Hủy</translation>
    </message>
</context>
<context>
    <name>daylo::LoginBanner</name>
    <message>
        <source>ちがう</source>
        <translation>Không phải tôi</translation>
    </message>
    <message>
        <source>%1 さんでログインしました</source>
        <translation>Đã đăng nhập: %1</translation>
    </message>
</context>
<context>
    <name>daylo::LogoutBar</name>
    <message>
        <source>修正</source>
        <translation>Sửa</translation>
    </message>
    <message>
        <source>%1秒後にログアウトします</source>
        <translation>Sẽ đăng xuất sau %1 giây</translation>
    </message>
</context>
<context>
    <name>daylo::MainWindow</name>
    <message>
        <source>作業日報入力</source>
        <translation>Nhập báo cáo ngày</translation>
    </message>
    <message>
        <source>列幅の設定ファイルを保存できません。
</source>
        <translation>Không lưu được tệp cài đặt độ rộng cột.
</translation>
    </message>
    <message>
        <source>パスワードを入力してください</source>
        <translation>Vui lòng nhập mật khẩu</translation>
    </message>
    <message>
        <source>データベースの接続先を指定してください</source>
        <translation>Vui lòng chọn vị trí cơ sở dữ liệu</translation>
    </message>
    <message>
        <source>ログインしてください。</source>
        <translation>Vui lòng đăng nhập.</translation>
    </message>
    <message>
        <source>パスワードが正しくありません</source>
        <translation>Mật khẩu không đúng</translation>
    </message>
    <message>
        <source>データが多いため、索引を作成すると操作が速くなります。作成しますか？</source>
        <translation>Có nhiều dữ liệu. Tạo chỉ mục sẽ giúp thao tác nhanh hơn. Bạn có muốn tạo không?</translation>
    </message>
    <message>
        <source>この端末の日報を共有のデータベースへ送信できません。管理者に連絡してください。</source>
        <translation>Không gửi được các báo cáo lưu trên máy này lên cơ sở dữ liệu dùng chung. Vui lòng liên hệ quản trị viên.</translation>
    </message>
    <message>
        <source>パスワードを続けて間違えたため、%1秒後まで入力できません。</source>
        <translation>Đã nhập sai mật khẩu quá nhiều lần: hãy thử lại sau %1 giây.</translation>
    </message>
    <message>
        <source>前回終了時に修正中だった入力は復元しませんでした。一覧から修正し直してください。</source>
        <translation>Phần đang sửa khi chương trình kết thúc không được khôi phục. Vui lòng sửa lại dòng đó từ danh sách.</translation>
    </message>
    <message>
        <source>前回終了時の入力を復元しました(日付は正しくないため今日にしました)</source>
        <translation>Đã khôi phục dữ liệu đang nhập trước khi chương trình kết thúc (ngày không hợp lệ nên đã đổi thành hôm nay)</translation>
    </message>
    <message>
        <source>前回終了時の入力を復元しました</source>
        <translation>Đã khôi phục dữ liệu đang nhập trước khi chương trình kết thúc</translation>
    </message>
    <message>
        <source>管理者のパスワードが設定されていないため、だれでもこの端末を終了できます。事務所の利用者設定で000のパスワードを設定してください。</source>
        <translation>Chưa đặt mật khẩu quản trị viên: ai cũng có thể thoát máy này. Hãy đặt mật khẩu cho người dùng 000 trong cài đặt người dùng của văn phòng.</translation>
    </message>
</context>
<context>
    <name>daylo::PasswordPad</name>
    <message>
        <source>クリア</source>
        <translation>Xóa hết</translation>
    </message>
    <message>
        <source>1字消す</source>
        <translation>Xóa 1 ký tự</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>大文字</source>
        <translation>Chữ hoa</translation>
    </message>
    <message>
        <source>数字に切り替え</source>
        <translation>Chuyển sang số</translation>
    </message>
    <message>
        <source>英字に切り替え</source>
        <translation>Chuyển sang chữ cái</translation>
    </message>
</context>
<context>
    <name>daylo::ProductInfoDialog</name>
    <message>
        <source>製品のご案内:</source>
        <translation>Thông tin sản phẩm:</translation>
    </message>
    <message>
        <source>オンラインストアでお求めいただけます</source>
        <translation>Có bán tại cửa hàng trực tuyến</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>製品案内</source>
        <translation>Sản phẩm</translation>
    </message>
</context>
<context>
    <name>daylo::RatePage</name>
    <message>
        <source>作業単価(h)</source>
        <translation>Đơn giá theo giờ</translation>
    </message>
</context>
<context>
    <name>daylo::RecentWorkPanel</name>
    <message>
        <source>閉じる</source>
        <translation>Đóng</translation>
    </message>
</context>
<context>
    <name>daylo::ReportPage</name>
    <message>
        <source>登録しました</source>
        <translation>Đã lưu</translation>
    </message>
    <message>
        <source>更新先の同日時＆時刻に既に業務が存在します。</source>
        <translation>Đã có công việc khác vào cùng ngày và giờ này.</translation>
    </message>
    <message>
        <source>ほかの日報と時間が重なっています。登録しますか？</source>
        <translation>Thời gian bị trùng với báo cáo ngày khác. Bạn vẫn muốn lưu không?</translation>
    </message>
    <message>
        <source>ログインしてください。</source>
        <translation>Vui lòng đăng nhập.</translation>
    </message>
    <message>
        <source>削除していいですか？<byte value="xd"/>
</source>
        <translation>Bạn có chắc muốn xóa không?<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>この日報は他の端末で変更されています。一覧を更新します。</source>
        <translation>Báo cáo ngày này đã bị thay đổi trên máy khác. Danh sách sẽ được cập nhật lại.</translation>
    </message>
    <message>
        <source>%1の日報を登録しました</source>
        <translation>Đã lưu cho ngày %1</translation>
    </message>
</context>
<context>
    <name>daylo::SettingsPage</name>
    <message>
        <source>フォルダー指定</source>
        <translation>Chọn thư mục</translation>
    </message>
    <message>
        <source>入力形式</source>
        <translation>Kiểu nhập</translation>
    </message>
    <message>
        <source>ウイザード形式</source>
        <translation>Từng bước</translation>
    </message>
    <message>
        <source>ボタン形式</source>
        <translation>Dạng nút</translation>
    </message>
    <message>
        <source>作業種別・内容の選択リスト</source>
        <translation>Danh sách chọn loại việc và nội dung việc</translation>
    </message>
    <message>
        <source>登録データ</source>
        <translation>Dữ liệu đã lưu</translation>
    </message>
    <message>
        <source>過去の日報からリストアップ(全員共通)</source>
        <translation>Lấy từ báo cáo ngày trước đây (mọi người)</translation>
    </message>
    <message>
        <source>過去の日報からリストアップ(利用者のみ)</source>
        <translation>Lấy từ báo cáo ngày trước đây (chỉ người dùng này)</translation>
    </message>
    <message>
        <source>得意先別に登録した作業種別・内容から選択</source>
        <translation>Loại và nội dung việc đã lưu theo khách hàng</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>Tắt</translation>
    </message>
    <message>
        <source>%1分</source>
        <translation>%1 phút</translation>
    </message>
    <message>
        <source>操作がないときの自動ログアウト</source>
        <translation>Tự động đăng xuất khi không thao tác</translation>
    </message>
    <message>
        <source>索引を作成</source>
        <translation>Tạo chỉ mục</translation>
    </message>
    <message>
        <source>索引を削除</source>
        <translation>Xóa chỉ mục</translation>
    </message>
    <message>
        <source>データベース(データベース名はdayloK5.db3です)</source>
        <translation>Cơ sở dữ liệu (tên cơ sở dữ liệu là dayloK5.db3)</translation>
    </message>
    <message>
        <source>索引(データが多いときに操作を速くします)</source>
        <translation>Chỉ mục (giúp thao tác nhanh hơn khi có nhiều dữ liệu)</translation>
    </message>
    <message>
        <source>あり</source>
        <translation>Có</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>Không</translation>
    </message>
    <message>
        <source>一部(%1/%2)</source>
        <translation>Một phần (%1/%2)</translation>
    </message>
    <message>
        <source>日報 %1 件&#x3000;索引: %2</source>
        <translation>Báo cáo ngày: %1 / Chỉ mục: %2</translation>
    </message>
    <message>
        <source>索引を作成しています…</source>
        <translation>Đang tạo chỉ mục…</translation>
    </message>
    <message>
        <source>ログインしていないときの言語</source>
        <translation>Ngôn ngữ khi chưa đăng nhập</translation>
    </message>
    <message>
        <source>登録後の自動ログアウト</source>
        <translation>Tự động đăng xuất sau khi đăng ký</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 giây</translation>
    </message>
    <message>
        <source>する</source>
        <translation>Bật</translation>
    </message>
    <message>
        <source>キオスクモード</source>
        <translation>Chế độ kiosk</translation>
    </message>
    <message>
        <source>単価と金額の行</source>
        <translation>Dòng đơn giá và tiền</translation>
    </message>
    <message>
        <source>表示する</source>
        <translation>Hiện</translation>
    </message>
    <message>
        <source>表示しない</source>
        <translation>Ẩn</translation>
    </message>
    <message>
        <source>定型文の編集</source>
        <translation>Sửa mẫu câu</translation>
    </message>
    <message>
        <source>作業詳細の定型文(1行に1つ)</source>
        <translation>Mẫu câu cho chi tiết công việc (mỗi dòng một mẫu)</translation>
    </message>
    <message>
        <source>定型文を保存</source>
        <translation>Lưu mẫu câu</translation>
    </message>
    <message>
        <source>定型文を保存しました。</source>
        <translation>Đã lưu mẫu câu.</translation>
    </message>
    <message>
        <source>データと入力</source>
        <translation>Dữ liệu và nhập</translation>
    </message>
    <message>
        <source>ログインと表示</source>
        <translation>Đăng nhập và hiển thị</translation>
    </message>
    <message>
        <source>表示中</source>
        <translation>Đang xem</translation>
    </message>
    <message>
        <source>管理者(000)のパスワードが設定されていないため、キオスクモードにできません。事務所の利用者設定でパスワードを設定してください。</source>
        <translation>Quản trị viên (000) chưa có mật khẩu nên không thể bật chế độ kiosk. Hãy đặt mật khẩu trong cài đặt người dùng của văn phòng.</translation>
    </message>
    <message>
        <source>コマンドライン(--kiosk)で指定されているため、ここでは変えられません。</source>
        <translation>Được đặt bằng dòng lệnh (--kiosk): không thể thay đổi tại đây.</translation>
    </message>
    <message>
        <source>管理者のパスワードが設定されていないため、だれでもこの端末を終了できます。</source>
        <translation>Chưa đặt mật khẩu quản trị viên: ai cũng có thể thoát máy này.</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Quay lại</translation>
    </message>
</context>
<context>
    <name>daylo::ShareBar</name>
    <message>
        <source>共有のデータベースが応答しません。この端末に保存しています（未送信 %1件）</source>
        <translation>Cơ sở dữ liệu dùng chung không phản hồi. Đang lưu trên máy này (%1 mục chưa gửi)</translation>
    </message>
    <message>
        <source>共有のデータベースに接続できません。この端末に保存しています（未送信 %1件）</source>
        <translation>Không kết nối được cơ sở dữ liệu dùng chung. Đang lưu trên máy này (%1 mục chưa gửi)</translation>
    </message>
    <message>
        <source>別のデータベース（%1）の未送信 %2件は、そのファイルに戻るまで送信しません。</source>
        <translation>%2 báo cáo chưa gửi của cơ sở dữ liệu khác (%1) sẽ được giữ đến khi tệp đó quay lại.</translation>
    </message>
    <message>
        <source>この端末の保存ファイルを開けません。未送信の日報は残しています。管理者に連絡してください。</source>
        <translation>Không mở được tệp lưu của máy này. Báo cáo chưa gửi vẫn được giữ. Vui lòng liên hệ quản trị viên.</translation>
    </message>
    <message>
        <source>この端末の保存ファイルが壊れていたため、別の名前で残しました。未送信の日報は管理者が送信できます。</source>
        <translation>Tệp lưu của máy này bị hỏng nên đã được giữ dưới tên khác. Quản trị viên có thể gửi các báo cáo chưa gửi.</translation>
    </message>
</context>
<context>
    <name>daylo::ShareWaitPage</name>
    <message>
        <source>共有のデータベースの応答を待っています。ネットワークを確認してください。</source>
        <translation>Đang chờ cơ sở dữ liệu dùng chung phản hồi. Vui lòng kiểm tra mạng.</translation>
    </message>
    <message>
        <source>別のファイルを選ぶ</source>
        <translation>Chọn tệp khác</translation>
    </message>
    <message>
        <source>データベースの接続先が設定されていません。管理者に連絡してください。</source>
        <translation>Máy tính bảng này chưa được đặt cơ sở dữ liệu. Vui lòng liên hệ quản trị viên.</translation>
    </message>
    <message>
        <source>共有のデータベースが見つかりません。共有フォルダーがつながるのを待っています。</source>
        <translation>Không tìm thấy cơ sở dữ liệu dùng chung. Đang chờ thư mục dùng chung kết nối.</translation>
    </message>
</context>
<context>
    <name>daylo::StartEndPage</name>
    <message>
        <source>作業時間選択</source>
        <translation>Chọn giờ làm</translation>
    </message>
    <message>
        <source>時</source>
        <translation>Giờ</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Phút</translation>
    </message>
    <message>
        <source>確&#x3000;認</source>
        <translation>Xác nhận</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Bắt đầu</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Kết thúc</translation>
    </message>
</context>
<context>
    <name>daylo::StepBar</name>
    <message>
        <source>日付選択</source>
        <translation>Chọn ngày</translation>
    </message>
    <message>
        <source>作業時間</source>
        <translation>Giờ làm</translation>
    </message>
    <message>
        <source>日&#x3000;報</source>
        <translation>Báo cáo</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Đóng</translation>
    </message>
</context>
<context>
    <name>daylo::TopBar</name>
    <message>
        <source>作業日報集計ソフト</source>
        <translation>Phần mềm tổng hợp báo cáo công việc</translation>
    </message>
    <message>
        <source>ログイン</source>
        <translation>Đăng nhập</translation>
    </message>
    <message>
        <source>環境設定</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>製品案内</source>
        <translation>Sản phẩm</translation>
    </message>
    <message>
        <source>プログラムを終了します</source>
        <translation>Thoát chương trình</translation>
    </message>
    <message>
        <source>ログアウト</source>
        <translation>Đăng xuất</translation>
    </message>
</context>
<context>
    <name>daylo::UserPage</name>
    <message>
        <source>利用者選択</source>
        <translation>Chọn người dùng</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>部&#x3000;署</source>
        <translation>Bộ phận</translation>
    </message>
    <message>
        <source>名&#x3000;前</source>
        <translation>Tên</translation>
    </message>
    <message>
        <source>利用者ID %1 が見つかりません。</source>
        <translation>Không tìm thấy mã người dùng %1.</translation>
    </message>
</context>
<context>
    <name>daylo::WindowPages</name>
    <message>
        <source>得意先名称</source>
        <translation>Tên khách hàng</translation>
    </message>
    <message>
        <source>仕事名称</source>
        <translation>Tên công việc</translation>
    </message>
</context>
</TS>

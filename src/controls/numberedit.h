#pragma once
// A single-line box for numbers: keeps a floating-point value in step with its text,
// filters keys and pasted text, regroups thousands while typing, rounds and clamps, steps
// with the arrow keys and reformats when the focus leaves. Also shows whole numbers in hex.

#include "controls/numbertext.h"

#include <QLineEdit>

#include <functional>

namespace daylo {

enum class NumberType { Decimal, Hex };
enum LimitOption { LimitMax = 1, LimitMin = 2 };
enum class ArrowKeyDirection { None, Up, Down };

class NumberEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit NumberEdit(QWidget* parent = nullptr);

    bool allowKeys() const { return allowKeys_; }
    void setAllowKeys(bool v) { allowKeys_ = v; }
    bool groupsThousands() const { return groupsThousands_; }
    void setGroupThousands(bool v);
    int decimalCount() const { return decimalCount_; }
    void setDecimalCount(int v);
    bool fixedDecimals() const { return fixedDecimals_; }
    void setFixedDecimals(bool v);
    bool isLimited() const { return limited_; }
    void setLimited(bool v);
    int limitOptions() const { return limitOptions_; }
    void setLimitOptions(int v);
    NumberType numberType() const { return numberType_; }
    void setNumberType(NumberType v);
    Extended maximum() const { return maximum_; }
    void setMaximum(Extended v);
    int maxIntegerDigits() const { return maxIntegerDigits_; }
    void setMaxIntegerDigits(int v) { maxIntegerDigits_ = v; }
    Extended minimum() const { return minimum_; }
    void setMinimum(Extended v);
    RoundMode roundMode() const { return roundMode_; }
    void setRoundMode(RoundMode v) { roundMode_ = v; }
    bool hexMinusAllowed() const { return hexMinusAllowed_; }
    void setHexMinusAllowed(bool v);
    Extended value() const { return value_; }
    void setValue(Extended v);
    bool wraps() const { return wraps_; }
    void setWrap(bool v) { wraps_ = v; }
    bool isZeroVisible() const { return zeroVisible_; }
    void setZeroVisible(bool v);
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool v) { autoSelect_ = v; }
    // The most characters a worker may type or paste (0: no limit). Grouping separators and
    // the sign do not count, and the box's own rewrites (regrouping, decimals) are never cut.
    int maxLength() const { return typedLimit_; }
    void setMaxLength(int limit) { typedLimit_ = qMax(0, limit); }

    int asInteger() const { return intValue(); }
    void setAsInteger(int n) { setValue(n); }
    std::int64_t asInt64() const;
    void setAsInt64(std::int64_t n) { setValue(static_cast<Extended>(n)); }
    QString asText() const;
    // The text for the current value; also clamps value and sets it to what the text reads.
    QString formattedText();
    int intValue() const;

    // Whether a typed character may enter the box.
    bool isKeyAccepted(QChar key, bool control) const;
    // The box's own paste: only the characters a number may hold.
    void pasteText(const QString& clipboard);

    virtual void doArrowKeyChange(ArrowKeyDirection direction, Extended& newValue);
    virtual Extended increment() const { return increment_; }
    virtual void stepValue(ArrowKeyDirection direction);
    virtual void setIncrement(Extended v) { increment_ = v; }

    std::function<void(NumberEdit*, ArrowKeyDirection, Extended&)> onArrowKeyChange;
    // Called with a conversion error's message; by default it is shown as an error message.
    std::function<void(const QString&)> onConversionError;

signals:
    void changed();  // the text changed and the value follows it
    void entered();  // the focus came in
    void exited();   // the focus left and the text was reformatted

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    NumberSyntax syntax() const;
    Extended clamp(Extended v) const;
    void onTextChanged(const QString& text);
    void setGuardedText(const QString& text);
    void handleSign(QChar sign);
    void reportError(const QString& message);
    void pasteFromClipboard();
    // Characters that count against maxLength(): all but the sign and grouping separators.
    int countedLength(const QString& text) const;
    bool roomFor(int added) const;

    bool changeGuard_ = false;
    bool allowKeys_ = false;
    bool hexMinusAllowed_ = false;
    bool groupsThousands_ = false;
    int decimalCount_ = -1;
    bool fixedDecimals_ = false;
    Extended increment_ = 1;
    bool typedSinceFocus_ = false;
    bool limited_ = false;
    int limitOptions_ = LimitMax | LimitMin;
    Extended maximum_ = 0;
    int maxIntegerDigits_ = 0;
    Extended minimum_ = 0;
    RoundMode roundMode_ = RoundMode::Down;
    Extended value_ = 0;
    NumberType numberType_ = NumberType::Decimal;
    bool wraps_ = false;
    bool zeroVisible_ = true;
    bool autoSelect_ = true;
    int typedLimit_ = 0;
};

}  // namespace daylo

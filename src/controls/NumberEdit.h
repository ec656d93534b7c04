#pragma once
// A single-line box for numbers: keeps a floating-point Value in step with its text,
// filters keys and pasted text, regroups thousands while typing, rounds and clamps, steps
// with the arrow keys and reformats when the focus leaves. Also shows whole numbers in hex.

#include "numbertext.h"

#include <QLineEdit>

#include <functional>

namespace daylo {

enum TNumberType { ntDecimal, ntHex };
enum TLimitOption { loMax = 1, loMin = 2 };
enum TArrowKeyDirection { adNone, adUp, adDown };

class TNumberEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumberEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignmentProperty(Qt::Alignment a) { setAlignment(a); }
    bool AllowKeys() const { return FAllowKeys; }
    void setAllowKeys(bool v) { FAllowKeys = v; }
    bool Comma() const { return FComma; }
    void setComma(bool v);
    int Figure() const { return FFigure; }
    void setFigure(int v);
    bool Fixed() const { return FFixed; }
    void setFixed(bool v);
    Extended Increment() const { return GetIncrement(); }
    void setIncrement(Extended v) { SetIncrement(v); }
    bool Limit() const { return FLimit; }
    void setLimit(bool v);
    int LimitOptions() const { return FLimitOptions; }
    void setLimitOptions(int v);
    TNumberType NumberType() const { return FNumberType; }
    void setNumberType(TNumberType v);
    Extended Max() const { return FMax; }
    void setMax(Extended v);
    int MaxIntLength() const { return FMaxIntLength; }
    void setMaxIntLength(int v) { FMaxIntLength = v; }
    Extended Min() const { return FMin; }
    void setMin(Extended v);
    TRoundMode RoundMode() const { return FRoundMode; }
    void setRoundMode(TRoundMode v) { FRoundMode = v; }
    bool ValidMinus() const { return FValidMinus; }
    void setValidMinus(bool v);
    Extended Value() const { return FValue; }
    void setValue(Extended v);
    bool Wrap() const { return FWrap; }
    void setWrap(bool v) { FWrap = v; }
    bool ZeroVisible() const { return FZeroVisible; }
    void setZeroVisible(bool v);
    bool AutoSelect() const { return autoSelect_; }
    void setAutoSelect(bool v) { autoSelect_ = v; }
    // The most characters a worker may type or paste (0: no limit). Grouping separators and
    // the sign do not count, and the box's own rewrites (regrouping, decimals) are never cut.
    int maxLength() const { return typedLimit_; }
    void setMaxLength(int limit) { typedLimit_ = qMax(0, limit); }

    int AsInteger() const { return IntValue(); }
    void setAsInteger(int n) { setValue(n); }
    std::int64_t AsInt64() const;
    void setAsInt64(std::int64_t n) { setValue(static_cast<Extended>(n)); }
    QString AsText() const;
    // The text for the current Value; also clamps Value and sets it to what the text reads.
    QString FormattedText();
    int IntValue() const;

    // Whether a typed character may enter the box.
    bool IsKeyAccepted(QChar key, bool control) const;
    // The box's own paste: only the characters a number may hold.
    void PasteText(const QString& clipboard);

    virtual void DoArrowKeyChange(TArrowKeyDirection direction, Extended& newValue);
    virtual Extended GetIncrement() const { return FIncrement; }
    virtual void StepValue(TArrowKeyDirection direction);
    virtual void SetIncrement(Extended v) { FIncrement = v; }

    std::function<void(TNumberEdit*, TArrowKeyDirection, Extended&)> OnArrowKeyChange;
    // Called with a conversion error's message; by default it is shown as an error message.
    std::function<void(const QString&)> OnConversionError;

signals:
    void changed();  // OnChange
    void entered();  // OnEnter
    void exited();   // OnExit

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

    bool FChangeSave = false;
    bool FAllowKeys = false;
    bool FValidMinus = false;
    bool FComma = false;
    int FFigure = -1;
    bool FFixed = false;
    Extended FIncrement = 1;
    bool FKeyin = false;
    bool FLimit = false;
    int FLimitOptions = loMax | loMin;
    Extended FMax = 0;
    int FMaxIntLength = 0;
    Extended FMin = 0;
    TRoundMode FRoundMode = rmDown;
    Extended FValue = 0;
    TNumberType FNumberType = ntDecimal;
    bool FWrap = false;
    bool FZeroVisible = true;
    bool autoSelect_ = true;
    int typedLimit_ = 0;
};

}  // namespace daylo

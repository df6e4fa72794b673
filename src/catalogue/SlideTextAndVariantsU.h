#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

#include "controls/DialogLook.h"
#include "storage/Slide.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TGButton;

// The mark a pressed right-answer toggle shows.
inline const QString CheckedSymbl = QStringLiteral("✔");

// The memo's lines as one text: a single space between consecutive lines,
// nothing added before the first or after the last.
QString JoinMemoLines(const QStringList& lines);

// What a quiz slide's variants lack, as the message that says so; empty when
// they are complete: at least two filled variants, and at least one filled
// variant marked right (an empty variant counts in neither).
QString CheckVariants(const std::array<QString, TSlide::VariantCount>& texts,
                      const std::array<bool, TSlide::VariantCount>& marks);

// The text and variants dialog. The caller hands it a slide and shows it
// (Execute does both): a demonstration slide gets its text edited, a quiz
// slide its question, its five variants and their right-answer marks.
//  - On OK the memo's lines, joined by single spaces, are the slide's Text;
//    for a quiz slide the variants and marks are stored too, once at least two
//    variants are filled and one filled variant is marked; otherwise a
//    message says what is missing and the dialog stays open.
//  - The joined text is stored as soon as OK is pressed, so after a refused
//    OK it stays in the slide even when the dialog is then cancelled (the
//    slide on screen is not saved until the slide itself is).
//  - Cancel changes nothing more.
class TSlideTextAndVariantsF : public TFormDialog {
    Q_OBJECT
public:
    explicit TSlideTextAndVariantsF(QWidget* parent = nullptr);

    QLabel* TextL = nullptr;
    QPlainTextEdit* TextM = nullptr;
    QLabel* VariantsL = nullptr;
    QWidget* VariantsP = nullptr;
    std::array<TGButton*, TSlide::VariantCount> VariantGB{};  // Variant1GB .. Variant5GB
    std::array<QLineEdit*, TSlide::VariantCount> VariantE{};  // Variant1E .. Variant5E
    TGButton* OKGB = nullptr;
    TGButton* CancelGB = nullptr;
    // The slide being edited, changed in place; set by the caller.
    TSlide* SSlide = nullptr;

    // Edits s through the dialog kit's ShowModalForm, over the dimming layer;
    // returns the modal result (OK 1, Cancel 2).
    int Execute(TSlide& s);

    void FormShow() override;
    // The click of all five toggles: the toggle shows the mark while pressed.
    void Variant1GBClick(TGButton* Sender);
    void OKGBClick();
    void CancelGBClick();

    // Filled variant edits; filled variant edits whose toggle is pressed.
    int GetVariantsCount() const;
    int GetGoodAnswersCount() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::array<QString, TSlide::VariantCount> VariantTexts() const;
    std::array<bool, TSlide::VariantCount> VariantMarks() const;
};

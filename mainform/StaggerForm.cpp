/*
 * Builds the window with one signed numeric field per track and handles its texts as a unit. Open
 * takes a snapshot of them before showing the window, and Close writes it back on Cancel before
 * the base class closes. The fields are the only store of the current texts, which Texts reads
 * afresh.
 */
#include "mainform/StaggerForm.h"

#include <vector>

#include "mainform/KeystrokeFilters.h"
#include "mainform/Unit1.h"

namespace drahtolin {

namespace {

constexpr int RowsPerColumn = 10;
constexpr int RowStep = 28;

}  // namespace

TStaggerForm::TStaggerForm(TApplication& application) : TModalForm(application) {
  SetCaption("Seitenverschiebung");
  SetFont(TFont{"MS Sans Serif", 8});
  std::vector<TControl*> order;
  for (int k = 1; k <= TrackCount; ++k) {
    // Ten fields to a column, filled downwards: track 12 gives column 1 and row 1, so left 160 and
    // top 44.
    const int column = (k - 1) / RowsPerColumn;
    const int top = 16 + RowStep * ((k - 1) % RowsPerColumn);
    const int left = 16 + 144 * column;
    const std::string caption = "Gleis " + std::to_string(k);
    Create<TLabel>("StaggerLabel" + std::to_string(k), TPoint{left, top + 4}, caption);
    TEdit* field =
        Create<TEdit>("StaggerEdit" + std::to_string(k), TBounds{left + 56, top, 49, 21}, "");
    // The filter of the main form's numeric fields, with the same shared flag, and a sign:
    // a stagger to the left is negative.
    field->OnKeyDown = [](TControl*, TKey&, TShiftState) { DecimalKeyDown(BackspaceFlag); };
    field->OnKeyPress = [](TControl*, TKeyChar& key) {
      SignedDecimalKeyPress(key, BackspaceFlag, TDecimalFilterForm::ClearOnDrop);
    };
    field->UseDecimalKeyboard();
    field->SetAccessibleName(caption);
    Fields[static_cast<std::size_t>(k - 1)] = field;
    order.push_back(field);
  }
  // Below the tenth row: 16 + 280 + 8 = 304. The window's height is derived from it, so a change
  // of the row constants moves both.
  const int buttonTop = 16 + RowStep * RowsPerColumn + 8;
  OkButton = Create<TButton>("OkButton", TBounds{56, buttonTop, 75, 25}, "OK");
  OkButton->OnClick = [this](TControl*) { Close(TModalResult::Ok); };
  OkButton->SetAccessibleName("OK");
  OkButton->SetAccessibleDescription("Seitenverschiebungen \u00FCbernehmen");
  CancelButton = Create<TButton>("CancelButton", TBounds{144, buttonTop, 75, 25}, "Abbrechen");
  CancelButton->OnClick = [this](TControl*) { Close(TModalResult::Cancel); };
  CancelButton->SetAccessibleName("Abbrechen");
  CancelButton->SetAccessibleDescription("Seitenverschiebungen wie zuvor lassen");
  order.push_back(OkButton);
  order.push_back(CancelButton);
  SetTabOrder(std::move(order));
  SetBounds(120, 160, 290, buttonTop + 25 + 16 + 30);
}

void TStaggerForm::Open(TForm& owner) {
  // Before ShowModal, so that the snapshot holds the texts from before any typing in this opening.
  textsAtOpen_ = Texts();
  ShowModal(owner);
}

void TStaggerForm::Close(TModalResult result) {
  // A Cancel that arrives while the window is not showing restores nothing, so an old snapshot
  // cannot overwrite the current texts.
  if (Showing() && result == TModalResult::Cancel) {
    for (std::size_t k = 0; k < Fields.size(); ++k) {
      Fields[k]->SetText(textsAtOpen_[k]);
    }
  }
  TModalForm::Close(result);
}

std::array<std::string, TrackCount> TStaggerForm::Texts() const {
  std::array<std::string, TrackCount> texts;
  for (std::size_t k = 0; k < Fields.size(); ++k) {
    texts[k] = Fields[k]->Text();
  }
  return texts;
}

// Tests for emptiness only: a field holding "0" counts as given.
bool TStaggerForm::AnyGiven() const {
  for (const TEdit* field : Fields) {
    if (!field->Text().empty()) {
      return true;
    }
  }
  return false;
}

}  // namespace drahtolin

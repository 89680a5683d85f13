// Access keys of a dialog template, as plain data: the letter a text marks with "&", the
// controls a label's key reaches, and what a template's keys leave unreached or give twice.
// The builder (controls/dialog_builder.h) hands a label's key to its control; the check is
// run on every template without a display.
//
// A label's key reaches the first control of its run that takes the focus while shown and
// enabled: the run is the items after the label, in template order, that lie on its row
// (their rectangles share a line), up to the next label. So "D&ays:" before a row of check
// boxes reaches the first of them, and a label before a box that two controls take in turn
// reaches the one shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

// The letter after the text's "&" (not "&&"), lower case; 0 for none.
char16_t AccessKeyOf(const char16_t* text);

// Whether the item takes the focus when enabled: edits, lists, trees, buttons, boxes.
bool TakesFocus(const DialogItem& item);

// The indexes of the items a label's key may reach, nearest first: those of its run that
// take the focus.
std::vector<size_t> KeyTargets(const DialogTemplate& dialog, size_t labelIndex);

// A text the dialog's code gives a control instead of its template's.
struct OtherText {
    int id;
    const char16_t* text;
};

// What is wrong with the template's keys, one line each: a control that has a label (its own
// text, or a label or an option before it on its row) and no key reaches it; two controls
// that may be shown together with the same key. OK, Cancel (Enter and Escape) and controls
// disabled by the template need none; keys of the same letter on unrelated controls are
// allowed where togetherShown says the two never show at once. otherTexts are checked as well
// as the template's texts.
std::vector<std::string> AccessKeyProblems(
    const DialogTemplate& dialog, const std::vector<OtherText>& otherTexts,
    const std::function<bool(const DialogItem&, const DialogItem&)>& togetherShown);

/*
 * Fixed tables for the three forms: how large the player is, how round its corners are and which
 * form lies one size up or down. The size order is written out once in each direction, in larger()
 * and smaller(), and next() builds on larger(), so a new form has to be put into both switches as
 * well as both tables.
 */
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerForm.h"

namespace larkspire {

QSizeF FloatingPlayerForms::contentSize(FloatingPlayerForm form)
{
    switch (form) {
    case FloatingPlayerForm::disc:
        return {76, 76};
    case FloatingPlayerForm::card:
        return {324, 88};
    case FloatingPlayerForm::stage:
        return {292, 428};
    }
    // Reached only by a value outside the three forms, which is given the card's size, as
    // cornerRadius() gives it the card's corners.
    return {324, 88};
}

double FloatingPlayerForms::cornerRadius(FloatingPlayerForm form)
{
    switch (form) {
    case FloatingPlayerForm::disc:
        // Half the disc's 76-point side, which makes it a circle; change the two together.
        return 38;
    case FloatingPlayerForm::card:
        return 26;
    case FloatingPlayerForm::stage:
        return 34;
    }
    return 26;
}

FloatingPlayerForm FloatingPlayerForms::next(FloatingPlayerForm form)
{
    return larger(form).value_or(FloatingPlayerForm::disc);
}

std::optional<FloatingPlayerForm> FloatingPlayerForms::larger(FloatingPlayerForm form)
{
    switch (form) {
    case FloatingPlayerForm::disc:
        return FloatingPlayerForm::card;
    case FloatingPlayerForm::card:
        return FloatingPlayerForm::stage;
    case FloatingPlayerForm::stage:
        break;
    }
    return std::nullopt;
}

std::optional<FloatingPlayerForm> FloatingPlayerForms::smaller(FloatingPlayerForm form)
{
    switch (form) {
    case FloatingPlayerForm::stage:
        return FloatingPlayerForm::card;
    case FloatingPlayerForm::card:
        return FloatingPlayerForm::disc;
    case FloatingPlayerForm::disc:
        break;
    }
    return std::nullopt;
}

} // namespace larkspire

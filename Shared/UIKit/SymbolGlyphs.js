.pragma library

// Glyphs standing in for the symbol names the views use.
const glyphs = {
    "xmark": "\u2715",
    "checkmark": "\u2713",
    "square.grid.2x2": "\u25A6",
    "doc.on.clipboard": "\u29C9",
    "tray.full.fill": "\u2B13",
    "arrow.down.circle": "\u2B07",
    "gearshape": "\u2699",
    "menubar.rectangle": "\u25AD",
    "arrow.trianglehead.2.counterclockwise.rotate.90": "\u21BB",
    "rectangle.portrait.and.arrow.right": "\u21E5",
    "play.fill": "\u25B6",
    "pause.fill": "\u23F8",
    "forward.fill": "\u23E9",
    "backward.fill": "\u23EA",
    "star.fill": "\u2605",
    "heart.fill": "\u2665",
    "plus": "+",
    "minus": "\u2212",
    "info.circle": "\u24D8",
    "bolt.fill": "\u26A1",
    "hare": "\u00BB",
    "tortoise": "\u00AB",
    "display": "\u25A2",
    "cursorarrow": "\u2196",
    "moon.fill": "\u263E",
    "moon.stars.fill": "\u263D",
    "moon.zzz.fill": "\u263E",
    "briefcase.fill": "\u2692",
    "person.fill": "\u263A",
    "bed.double.fill": "\u2652",
    "car.fill": "\u26DF",
    "figure.run": "\u26F9",
    "gamecontroller.fill": "\u2318",
    "brain.head.profile": "\u269B",
    "book.closed.fill": "\u2630",
    "apple.intelligence": "\u2726",
    "app.badge": "\u25A3"
};

function hasGlyph(name) {
    return glyphs[name] !== undefined;
}

function glyph(name) {
    return glyphs[name] !== undefined ? glyphs[name] : "";
}

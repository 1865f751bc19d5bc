.pragma library

// Names of animation documents already reported as unusable, so each is logged once.
const reported = {};

function reportOnce(name, reason) {
    if (reported[name]) {
        return false;
    }
    reported[name] = true;
    console.warn("AnimateImage: animation document", name, "cannot be shown:", reason);
    return true;
}

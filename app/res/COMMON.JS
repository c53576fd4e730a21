// Page-side helpers shared by the module pages: drag cancelling, hover
// highlighting of menu lines, photo fitting and the slide show.

// Pages are not drag sources: pictures and links dragged out of a page would
// otherwise be dropped as files or addresses on the program.
function toviCancelDrag(e) {
    if (e && e.preventDefault)
        e.preventDefault();
    return false;
}

// Hover highlighting --------------------------------------------------------
// The handlers sit on a table of menu lines; a line is a cell of class
// "menulines". Cells of class "inactive" are never highlighted.

var TOVI_HOVER_GREY = { border: '#666666', background: '#DDDDDD' };
var TOVI_HOVER_BLUE = { border: '#316ac5', background: '#D4DFF2' };
var TOVI_HOVER_OFF = { border: 'white', background: 'white' };

function toviMenuLineOf(node) {
    while (node && node.nodeType === 1) {
        if (node.classList.contains('menulines'))
            return node;
        if (node.tagName === 'TABLE' && node.hasAttribute('onmouseover'))
            return null;
        node = node.parentNode;
    }
    return null;
}

function toviPaintLine(line, colours) {
    line.style.borderColor = colours.border;
    line.style.backgroundColor = colours.background;
}

function toviHover(e, colours) {
    var line = toviMenuLineOf(e.target);
    if (line)
        toviPaintLine(line, colours);
}

function toviUnhover(e) {
    var line = toviMenuLineOf(e.target);
    // Moving between the parts of one line is not leaving it.
    if (line && !(e.relatedTarget && line.contains(e.relatedTarget)))
        toviPaintLine(line, TOVI_HOVER_OFF);
}

function toviMenuOver(e) { toviHover(e, TOVI_HOVER_GREY); }
function toviMenuOut(e) { toviUnhover(e); }
function toviBlueOver(e) { toviHover(e, TOVI_HOVER_BLUE); }
function toviBlueOut(e) { toviUnhover(e); }

// Photo fitting ----------------------------------------------------------------

var TOVI_MIN_PHOTO_WIDTH = 90;
var TOVI_PHOTO_MARGIN = 40;

// The width a photo of naturalWidth pixels is shown at in available pixels:
// never wider than the window leaves room for, never enlarged, and never
// narrower than 90 pixels.
function toviFitWidth(naturalWidth, available) {
    return Math.max(TOVI_MIN_PHOTO_WIDTH, Math.min(naturalWidth, available));
}

function toviFitPhoto(img) {
    if (!img)
        return;
    var fit = function () {
        var available = document.documentElement.clientWidth - TOVI_PHOTO_MARGIN;
        img.removeAttribute('height');
        img.style.height = 'auto';
        img.width = toviFitWidth(img.naturalWidth, available);
    };
    if (img.complete && img.naturalWidth > 0)
        fit();
    else
        img.addEventListener('load', fit, { once: true });
}

// Fits the photo named "iphoto" (the picture page) now and whenever the
// window changes size.
function toviFitPhotos() {
    var photos = document.getElementsByName('iphoto');
    for (var i = 0; i < photos.length; ++i)
        toviFitPhoto(photos[i]);
    if (!window.toviFitOnResize) {
        window.toviFitOnResize = true;
        window.addEventListener('resize', toviFitPhotos);
    }
}

// Slide show -------------------------------------------------------------------
// The page holds the element "interval" (milliseconds as text), the span
// "slidedisplay" whose class names the transition ("fade", "push" or "swap"),
// the picture "slidedisplayimg" inside it, the counter "slidenum" and hidden
// pictures "slideimage0", "slideimage1", ... The transition is played as a CSS
// transition. A span without such a class may name it as an old filter in its
// style attribute ("progid:DXImageTransform.Microsoft.Fade(duration=1)",
// "...Slide(slidestyle=PUSH,Bands=1)", "...Slide(slidestyle=SWAP,Bands=1)");
// browsers drop such filters from the style, so the attribute text is read.

var TOVI_DEFAULT_INTERVAL = 5000;

// {kind: 'fade' | 'push' | 'swap', duration: milliseconds} for a filter text.
function toviTransitionOf(filterText) {
    var result = { kind: 'fade', duration: 1000 };
    var match = /DXImageTransform\.Microsoft\.(\w+)\s*\(([^)]*)\)/i.exec(filterText || '');
    if (!match)
        return result;
    var name = match[1].toLowerCase();
    var params = {};
    match[2].split(',').forEach(function (pair) {
        var parts = pair.split('=');
        if (parts.length === 2)
            params[parts[0].trim().toLowerCase()] = parts[1].trim().toLowerCase();
    });
    if (name === 'slide')
        result.kind = params.slidestyle === 'swap' ? 'swap' : 'push';
    var seconds = parseFloat(params.duration);
    if (seconds > 0)
        result.duration = Math.round(seconds * 1000);
    return result;
}

// The transition of the display span: its class, else its style's filter.
function toviDisplayTransition(display) {
    var kinds = ['fade', 'push', 'swap'];
    for (var i = 0; i < kinds.length; ++i)
        if (display.classList.contains(kinds[i]))
            return { kind: kinds[i], duration: 1000 };
    return toviTransitionOf(display.getAttribute('style'));
}

var toviSlide = { timer: null, index: 0, count: 0 };

function toviSlideImages() {
    var images = [];
    for (var i = 0; ; ++i) {
        var img = document.getElementById('slideimage' + i);
        if (!img)
            return images;
        images.push(img);
    }
}

// Plays one transition on the display picture: a copy of the old picture
// leaves while the picture itself shows the new source.
function toviPlayTransition(display, img, src, transition) {
    var old = img.cloneNode(false);
    old.removeAttribute('id');
    old.className = 'slideleaving';
    display.appendChild(old);
    img.src = src;

    var ms = transition.duration + 'ms';
    var enterFrom, leaveTo;
    if (transition.kind === 'push') {
        enterFrom = { transform: 'translateX(100%)', opacity: '1' };
        leaveTo = { transform: 'translateX(-100%)', opacity: '1' };
    } else if (transition.kind === 'swap') {
        enterFrom = { transform: 'translateX(100%) scale(0.85)', opacity: '0.4' };
        leaveTo = { transform: 'translateX(-60%) scale(0.85)', opacity: '0' };
    } else {
        enterFrom = { transform: 'none', opacity: '0' };
        leaveTo = { transform: 'none', opacity: '0' };
    }
    img.style.transition = 'none';
    img.style.transform = enterFrom.transform;
    img.style.opacity = enterFrom.opacity;
    void img.offsetWidth; // commit the start state before transitioning
    img.style.transition = old.style.transition = 'transform ' + ms + ' ease, opacity ' + ms + ' ease';
    img.style.transform = 'none';
    img.style.opacity = '1';
    old.style.transform = leaveTo.transform;
    old.style.opacity = leaveTo.opacity;
    setTimeout(function () {
        if (old.parentNode)
            old.parentNode.removeChild(old);
    }, transition.duration + 50);
}

function toviShowSlide(index, animate) {
    var images = toviSlideImages();
    var img = document.getElementById('slidedisplayimg');
    var display = document.getElementById('slidedisplay');
    if (!img || !display || index >= images.length)
        return;
    var counter = document.getElementById('slidenum');
    if (counter)
        counter.textContent = String(index + 1);
    var src = images[index].src;
    if (animate)
        toviPlayTransition(display, img, src, toviDisplayTransition(display));
    else
        img.src = src;
}

// Starts the show on the first picture; it wraps to the first after the last.
function toviSlideShowStart() {
    toviSlideShowStop();
    toviSlide.count = toviSlideImages().length;
    toviSlide.index = 0;
    if (toviSlide.count === 0)
        return;
    var holder = document.getElementById('interval');
    var interval = parseInt(holder ? holder.textContent : '', 10);
    if (!(interval > 0))
        interval = TOVI_DEFAULT_INTERVAL;
    toviShowSlide(0, false);
    toviSlide.timer = setInterval(function () {
        toviSlide.index = (toviSlide.index + 1) % toviSlide.count;
        toviShowSlide(toviSlide.index, true);
    }, interval);
}

function toviSlideShowStop() {
    if (toviSlide.timer !== null)
        clearInterval(toviSlide.timer);
    toviSlide.timer = null;
}

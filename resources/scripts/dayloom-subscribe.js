// The menu of a calendar's subscribe button: a live subscription to the calendar's published
// iCalendar file (its webcal: address, which calendar apps follow for updates), the file's web
// address for apps that take only http: and https: addresses, and a download of it. The
// addresses are made from the page's own, so they hold wherever the site is uploaded; a page
// opened as a file (file:) has no address to subscribe to and offers the download alone.
//
// The page's script calls DayloomSubscribe(button, target, captions) from the button: target
// is the file as the page links it, captions the words of the three items.
(function () {
    'use strict';

    var MENU_CLASS = 'dayloom-subscribe-menu';

    function menuItems(target, captions) {
        var url = new URL(target, document.baseURI);
        var items = [];
        if (url.protocol === 'http:' || url.protocol === 'https:') {
            items.push({ text: captions[0], href: 'webcal:' + url.href.slice(url.protocol.length) });
            items.push({ text: captions[1], href: url.href, shows: url.href });
        }
        items.push({ text: captions[2], href: url.href, download: true });
        return items;
    }

    function close(menu, button, focusButton) {
        if (!menu.parentNode) return;
        menu.parentNode.removeChild(menu);
        button.setAttribute('aria-expanded', 'false');
        document.removeEventListener('mousedown', menu.dayloomOutside, true);
        if (focusButton) button.focus();
    }

    // Below the button, inside the calendar; to the left where it would run off the calendar.
    function place(menu, button, calendarEl) {
        var box = calendarEl.getBoundingClientRect();
        var at = button.getBoundingClientRect();
        menu.style.top = (at.bottom - box.top) + 'px';
        var left = at.left - box.left;
        calendarEl.appendChild(menu);
        if (left + menu.offsetWidth > box.width) left = Math.max(0, at.right - box.left - menu.offsetWidth);
        menu.style.left = left + 'px';
    }

    function moveFocus(menu, step) {
        var links = Array.prototype.slice.call(menu.querySelectorAll('a'));
        var now = links.indexOf(document.activeElement);
        links[(now + step + links.length) % links.length].focus();
    }

    window.DayloomSubscribe = function (element, target, captions) {
        var button = element.closest('button') || element;
        var calendarEl = button.closest('.fc') || document.body;
        var open = calendarEl.querySelector('.' + MENU_CLASS);
        if (open) {
            close(open, button, true);
            return;
        }
        var menu = document.createElement('div');
        menu.className = MENU_CLASS;
        menu.setAttribute('role', 'menu');
        menuItems(target, captions).forEach(function (item) {
            var link = document.createElement('a');
            link.setAttribute('role', 'menuitem');
            link.href = item.href;
            link.textContent = item.text;
            if (item.shows) {
                var address = document.createElement('span');
                address.textContent = item.shows;
                link.appendChild(address);
            }
            if (item.download) link.setAttribute('download', '');
            link.addEventListener('click', function () {
                // After the link has done its work.
                setTimeout(function () { close(menu, button, false); }, 0);
            });
            menu.appendChild(link);
        });
        menu.addEventListener('keydown', function (event) {
            if (event.key === 'Escape') {
                event.preventDefault();
                close(menu, button, true);
            } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
                event.preventDefault();
                moveFocus(menu, event.key === 'ArrowDown' ? 1 : -1);
            } else if (event.key === 'Tab') {
                close(menu, button, false);
            }
        });
        menu.dayloomOutside = function (event) {
            if (!menu.contains(event.target) && !button.contains(event.target)) close(menu, button, false);
        };
        document.addEventListener('mousedown', menu.dayloomOutside, true);
        button.setAttribute('aria-haspopup', 'menu');
        button.setAttribute('aria-expanded', 'true');
        place(menu, button, calendarEl);
        menu.querySelector('a').focus();
    };
})();

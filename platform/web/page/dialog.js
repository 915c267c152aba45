// Message boxes: modal dialogs in the page with the reader's text and
// caption, and OK or Yes and No. The reader waits for the answer; Escape
// answers No (or OK), as on the desktop.

const dialogState = { open: false };

qv.messageBox = (text, caption, yesNo, answer) => {
  closeMenu(false);
  const box = element('dialog', 'qv-box', document.body);
  const id = 'qv-box-' + Date.now();
  box.setAttribute('aria-labelledby', id + '-caption');
  box.setAttribute('aria-describedby', id + '-text');
  const heading = element('h2', null, box);
  heading.id = id + '-caption';
  heading.textContent = caption;
  const body = element('p', null, box);
  body.id = id + '-text';
  body.textContent = text;  // the book's text, never read as markup
  const row = element('div', 'qv-box-buttons', box);
  const before = document.activeElement;
  let answered = false;
  const close = value => {
    if (answered) return;
    answered = true;
    dialogState.open = false;
    box.close();
    box.remove();
    if (before && before.isConnected) before.focus({ preventScroll: true });
    else if (win.scroller && win.scroller.isConnected) win.scroller.focus({ preventScroll: true });
    answer(value);  // the reader goes on from here
  };
  const button = (label, value) => {
    const b = element('button', null, row);
    b.type = 'button';
    b.textContent = label;
    b.addEventListener('click', () => close(value));
    return b;
  };
  const first = yesNo ? button('Yes', 1) : button('OK', 0);
  if (yesNo) button('No', 2);
  box.addEventListener('cancel', e => {
    e.preventDefault();
    close(yesNo ? 2 : 0);
  });
  dialogState.open = true;
  box.showModal();
  first.focus();
};

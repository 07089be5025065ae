// SPDX-License-Identifier: MIT
// The page's wiring: it hands what the user types to the module (cambix.wasm,
// the same C++ as the desktop and cambix-convertir) and shows what the module
// answers. It reads, converts and writes nothing itself, and words nothing:
// every figure, message and sentence is the module's. What it shares with
// the page's head (index.html), which answers the conversion form with the
// small core module before this script and the full module are there: $,
// question(), conversionFields(), fit(), showFigure(), showRate().
'use strict';

// The same as cambix-convertir's options, for a CSV file.
function conversionOptions() {
  const fields = conversionFields();
  const options = ['--de', fields.from, '--a', fields.to];
  if (fields.triangulation)
    options.push('--triangulacion', fields.triangulation);
  if (fields.rate)
    options.push('--tasa', fields.rate);
  return options;
}

// `text` in the message `element` about the fields `fields` (marked
// invalid while it stands; the others not).
function showMessage(element, fields, text) {
  element.textContent = text;
  element.hidden = !text;
  for (const field of fields)
    field.setAttribute('aria-invalid', 'false');
}

function markInvalid(id) {
  if (id && $(id))
    $(id).setAttribute('aria-invalid', 'true');
}

function announce(text) {
  // A new text in the live region is read even when it repeats the last.
  const region = $('anuncio');
  region.textContent = '';
  if (text)
    requestAnimationFrame(() => { region.textContent = text; });
}

function copyText(text) {
  if (navigator.clipboard && window.isSecureContext)
    return navigator.clipboard.writeText(text);
  // A page served over plain HTTP has no asynchronous clipboard.
  const scratch = document.createElement('textarea');
  scratch.value = text;
  document.body.append(scratch);
  scratch.select();
  document.execCommand('copy');
  scratch.remove();
  return Promise.resolve();
}

function startPage(module) {
  for (let list = module.currencies(), i = 0; i < list.size(); ++i) {
    const currency = list.get(i);
    for (const [select, chosen] of [[$('de'), 'DEM'], [$('a'), 'EUR']]) {
      const option = new Option(`${currency.code}: ${currency.name}`, currency.code);
      option.selected = currency.code === chosen;
      select.add(option);
    }
  }
  const convertOne = (asked) => {
    const figures = module.convert(question(asked));
    const readings = [];
    for (let i = 0; i < figures.readings.size(); ++i)
      readings.push(figures.readings.get(i));
    figures.readings.delete();
    figures.readings = readings;
    return figures;
  };
  // What each Copiar copies: the figure as cambix-convertir writes it.
  const copies = {};
  for (const [button, field] of [['copiar-pagar', 'pagar'], ['copiar-resultado', 'resultado'],
    ['copiar-exacto', 'exacto'], ['copiar-letra', 'letra'], ['ipc-copiar', 'ipc-resultado']]) {
    $(button).addEventListener('click', () => {
      if (copies[field])
        copyText(copies[field]).then(() => announce(`Copiado: ${copies[field]}`));
    });
  }
  const setCopy = (field, text) => {
    copies[field] = text;
    $({'pagar': 'copiar-pagar', 'resultado': 'copiar-resultado', 'exacto': 'copiar-exacto', 'letra': 'copiar-letra',
      'ipc-resultado': 'ipc-copiar'}[field]).disabled = !text;
  };
  window.addEventListener('resize', () => document.querySelectorAll('textarea.cifra, #letra').forEach(fit));

  // --- One amount ---------------------------------------------------------
  let last = null; // the conversion shown, for the justificante
  let separator = ''; // the reading the user chose for an amount that reads two ways
  const conversionFieldsShown = [$('importe'), $('tasa'), $('triangulacion')];
  const clearResults = () => {
    for (const id of ['resultado', 'exacto', 'pagar', 'letra']) {
      showFigure(id, '');
      setCopy(id, '');
    }
    $('imprimir').disabled = true;
    $('lecturas').replaceChildren();
    $('lecturas').hidden = true;
    last = null;
  };
  // Anything a result depends on changed: the result shown is not its any more.
  const forget = () => {
    if (last === null && $('aviso').hidden && $('lecturas').hidden)
      return;
    clearResults();
    showMessage($('aviso'), conversionFieldsShown, '');
    announce('');
  };
  const convertForm = () => {
    const asked = {...conversionFields(), amount: $('importe').value, separator};
    const figures = convertOne(asked);
    if (figures.status !== 0) {
      clearResults();
      showMessage($('aviso'), conversionFieldsShown, figures.message);
      markInvalid(figures.field);
      for (const reading of figures.readings) {
        const choice = document.createElement('button');
        choice.type = 'button';
        choice.textContent = reading.text;
        choice.addEventListener('click', () => {
          separator = reading.separator;
          convertForm();
          $('importe').focus();
        });
        $('lecturas').append(choice);
      }
      $('lecturas').hidden = figures.readings.length === 0;
      announce(figures.message);
      return;
    }
    showRate(figures);
    showMessage($('aviso'), conversionFieldsShown, '');
    showFigure('pagar', figures.payableText);
    showFigure('resultado', figures.shownText);
    showFigure('exacto', figures.fullText);
    setCopy('pagar', figures.payable);
    setCopy('resultado', figures.shown);
    setCopy('exacto', figures.full);
    // The words come a moment later (the first time, libnumbertext loads its rules).
    showFigure('letra', '');
    // On a phone the results are below the fold: they come into view.
    $('resultados').scrollIntoView({block: 'nearest'});
    // The justificante records a conversion between pesetas and euros, as the desktop's.
    $('imprimir').disabled = !['ESP', 'EUR'].includes(figures.from) || !['ESP', 'EUR'].includes(figures.to);
    const converted = last = {asked, made: new Date()};
    setTimeout(() => {
      if (last !== converted)
        return;
      const answered = convertOne({...asked, inWords: true});
      showFigure('letra', answered.words);
      setCopy('letra', answered.words);
      announce(answered.announcement);
    });
  };
  $('conversion').addEventListener('submit', (event) => {
    event.preventDefault();
    convertForm();
  });
  $('importe').addEventListener('input', () => { separator = ''; });
  for (const id of ['importe', 'tasa', 'triangulacion', 'de', 'a'])
    $(id).addEventListener('input', forget);
  document.querySelectorAll('input[name="sentido"]').forEach((radio) => radio.addEventListener('change', () => {
    $('otras').hidden = radio.value !== 'otras' || !radio.checked;
    forget();
    clearResults();
  }));

  // The module's lists as arrays, each handle freed once read.
  const listOf = (vector, read = (item) => item) => {
    const items = [];
    for (let i = 0; i < vector.size(); ++i)
      items.push(read(vector.get(i)));
    vector.delete();
    return items;
  };
  // A schedule (conversion::record::Table): its heading, columns and rows of texts.
  const tableOf = (table) => ({heading: table.heading, columns: listOf(table.columns),
                               rows: listOf(table.rows, (row) => listOf(row))});
  const tableElement = (table, captionId) => {
    const element = document.createElement('table');
    const caption = element.createCaption();
    caption.textContent = table.heading;
    if (captionId)
      caption.id = captionId;
    const head = element.createTHead().insertRow();
    for (const column of table.columns) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.textContent = column;
      head.append(cell);
    }
    const body = element.createTBody();
    for (const row of table.rows) {
      const line = body.insertRow();
      for (const text of row)
        line.insertCell().textContent = text;
    }
    return element;
  };

  // --- The justificante ---------------------------------------------------
  // The page the module writes, as the desktop's: its title, rows, sections
  // and footer, laid out on A4 and printed. `write` gives the module's page
  // for the moment of the record; `tight`, an update's longer page, set closer.
  // `record` is what the page showed: what was asked, and when.
  const printRecord = (write, record, tight) => {
    if (record)
      printPage((moment) => write(question(record.asked), moment), record.made, tight);
  };
  const printPage = (ask, made, tight) => {
    const moment = {year: made.getFullYear(), month: made.getMonth() + 1, day: made.getDate(),
                    hour: made.getHours(), minute: made.getMinutes(), second: made.getSeconds()};
    const record = ask(moment);
    try {
      const tables = listOf(record.tables, tableOf);
      if (record.rows.size() === 0)
        return;
      $('justificante').classList.toggle('apretado', tight);
      $('justificante-titulo').textContent = record.title;
      const rows = $('justificante-filas');
      rows.replaceChildren();
      for (let i = 0; i < record.rows.size(); ++i) {
        const row = record.rows.get(i);
        const term = document.createElement('dt');
        term.textContent = row.label;
        const value = document.createElement('dd');
        value.textContent = row.value;
        value.classList.toggle('pagar', row.payment);
        rows.append(term, value);
      }
      $('justificante-aviso').textContent = record.warning;
      // A schedule's tables, after the rows: each its own <table>, whose
      // header the browser repeats on every sheet it runs over.
      let printedTables = $('justificante-tablas');
      if (!printedTables) {
        printedTables = document.createElement('div');
        printedTables.id = 'justificante-tablas';
        $('justificante-aviso').after(printedTables);
      }
      printedTables.replaceChildren(...tables.map((table) => tableElement(table)));
      const sections = $('justificante-secciones');
      sections.replaceChildren();
      for (let i = 0; i < record.sections.size(); ++i) {
        const section = record.sections.get(i);
        const heading = document.createElement('h2');
        heading.textContent = section.heading;
        sections.append(heading);
        for (let k = 0; k < section.paragraphs.size(); ++k) {
          const paragraph = document.createElement('p');
          paragraph.textContent = section.paragraphs.get(k);
          sections.append(paragraph);
        }
        section.paragraphs.delete();
      }
      $('justificante-pie').textContent = record.footer;
    } finally {
      record.rows.delete();
      record.sections.delete();
    }
    window.print();
  };
  $('imprimir').addEventListener('click', () => printRecord(module.justificante, last, false));

  // --- The IPC ------------------------------------------------------------
  let lastUpdate = null; // the update shown, for its justificante
  const ipcFields = [$('ipc-importe'), $('ipc-desde'), $('ipc-hasta')];
  const range = module.ipcRange();
  $('ipc-hasta').value = range.last;
  $('ipc-fuente').textContent = `${range.source} ${range.note}`;
  const clearUpdate = () => {
    lastUpdate = null;
    $('ipc-imprimir').disabled = true;
    showFigure('ipc-resultado', '');
    setCopy('ipc-resultado', '');
    $('ipc-variacion').textContent = '';
    $('ipc-letra').textContent = '';
  };
  $('ipc').addEventListener('submit', (event) => {
    event.preventDefault();
    // The currency updated to is the library's: the one in force in the month updated to.
    const asked = {amount: $('ipc-importe').value, from: $('ipc-moneda').value, update: true,
                   ipcFrom: $('ipc-desde').value.trim(), ipcTo: $('ipc-hasta').value.trim(), inWords: true};
    const figures = convertOne(asked);
    if (figures.status !== 0) {
      clearUpdate();
      showMessage($('ipc-aviso'), ipcFields, figures.message);
      markInvalid(figures.field);
      announce(figures.message);
      return;
    }
    showMessage($('ipc-aviso'), ipcFields, '');
    lastUpdate = {asked, made: new Date()};
    $('ipc-imprimir').disabled = false;
    showFigure('ipc-resultado', figures.payableText);
    setCopy('ipc-resultado', figures.payable);
    $('ipc-variacion').textContent = figures.variation;
    $('ipc-letra').textContent = figures.words;
    announce(figures.announcement);
  });
  for (const id of ['ipc-importe', 'ipc-moneda', 'ipc-desde', 'ipc-hasta']) {
    $(id).addEventListener('input', () => {
      if (lastUpdate === null && $('ipc-aviso').hidden)
        return;
      clearUpdate();
      showMessage($('ipc-aviso'), ipcFields, '');
      announce('');
    });
  }

  $('ipc-imprimir').addEventListener('click', () => printRecord(module.ipcJustificante, lastUpdate, true));

  // --- A CSV file -----------------------------------------------------------
  let file = null;
  let worker = null;
  let running = null; // the conversion under way: its file's name
  let download = null; // the last good conversion's file, kept until another succeeds or is removed
  const removeDownload = () => {
    if (download)
      URL.revokeObjectURL(download);
    download = null;
    $('descarga').hidden = true;
    $('quitar-descarga').hidden = true;
    $('csv-nota').textContent = '';
  };
  // A choice changed while a file converts: that conversion is not of what is chosen any more.
  const cancel = () => {
    if (!running)
      return;
    worker.terminate();
    worker = null;
    running = null;
    $('progreso').hidden = true;
    $('cancelar-csv').hidden = true;
    $('convertir-csv').disabled = !file;
    $('csv-estado').textContent = 'Conversión cancelada.';
  };
  const choose = (chosen) => {
    cancel();
    file = chosen;
    $('convertir-csv').disabled = !file;
    $('csv-estado').textContent = file ? `Elegido: ${file.name}` : '';
    $('csv-mensajes').hidden = true;
  };
  $('fichero').addEventListener('change', () => choose($('fichero').files[0] || null));
  const zone = $('soltar');
  zone.addEventListener('dragover', (event) => { event.preventDefault(); zone.classList.add('encima'); });
  zone.addEventListener('dragleave', () => zone.classList.remove('encima'));
  zone.addEventListener('drop', (event) => {
    event.preventDefault();
    zone.classList.remove('encima');
    if (event.dataTransfer.files.length)
      choose(event.dataTransfer.files[0]);
  });
  for (const id of ['columna', 'delimitador', 'separador', 'preambulo', 'codificacion', 'sin-cabecera', 'csv-letra',
    'totales', 'tasa', 'triangulacion', 'de', 'a'])
    $(id).addEventListener('input', cancel);
  document.querySelectorAll('input[name="sentido"]').forEach((radio) => radio.addEventListener('change', cancel));
  $('cancelar-csv').addEventListener('click', cancel);
  $('quitar-descarga').addEventListener('click', removeDownload);
  $('csv').addEventListener('submit', (event) => {
    event.preventDefault();
    if (!file)
      return;
    cancel();
    const options = [...conversionOptions(), '--csv', '--separador', $('separador').value];
    if ($('sin-cabecera').checked)
      options.push('--sin-cabecera');
    const column = $('columna').value.trim();
    if (column)
      options.push('--columna', column);
    if ($('delimitador').value)
      options.push('--delimitador', $('delimitador').value);
    if (Number($('preambulo').value) > 0)
      options.push('--preambulo', String($('preambulo').value));
    options.push('--codificacion', $('codificacion').value);
    if ($('csv-letra').checked)
      options.push('--en-letra');
    if ($('totales').checked)
      options.push('--totales');
    const note = module.csvNote(question(conversionFields()));
    worker = worker || new Worker('worker.js');
    const converting = running = file.name;
    $('csv-mensajes').hidden = true;
    $('progreso').hidden = false;
    $('progreso').value = 0;
    $('convertir-csv').disabled = true;
    $('cancelar-csv').hidden = false;
    $('csv-estado').textContent = `Convirtiendo ${converting}…`;
    const name = converting.replace(/(\.[^.]*)?$/, '-convertido$1');
    worker.onmessage = ({data}) => {
      if (running !== converting)
        return;
      if (data.progress !== undefined) {
        $('progreso').value = data.progress;
        return;
      }
      running = null;
      $('progreso').hidden = true;
      $('cancelar-csv').hidden = true;
      $('convertir-csv').disabled = !file;
      $('csv-mensajes').textContent = data.messages;
      $('csv-mensajes').hidden = !data.messages;
      $('csv-estado').textContent = module.csvVerdict(data.status);
      if (data.status !== 2) {
        removeDownload();
        download = URL.createObjectURL(data.output);
        $('descarga').href = download;
        $('descarga').download = name;
        $('descarga').textContent = `Descargar ${name}`;
        $('descarga').hidden = false;
        $('quitar-descarga').hidden = false;
        $('csv-nota').textContent = note;
      }
    };
    worker.postMessage({file, options});
  });

  // --- The yearly updates and the interest ------------------------------------
  // Both answer with a table, figures to copy, words and notes; a changed
  // input clears what they showed.
  const scheduleCopies = {};
  const setScheduleCopy = (button, text) => {
    scheduleCopies[button] = text;
    $(button).disabled = !text;
  };
  for (const button of ['anual-copiar-final', 'anual-copiar-debido', 'intereses-copiar-adeudado',
    'intereses-copiar-devengados']) {
    $(button).addEventListener('click', () => {
      const text = scheduleCopies[button];
      if (text)
        copyText(text).then(() => announce(`Copiado: ${text}`));
    });
  }
  const showTable = (container, table) => {
    container.replaceChildren();
    container.hidden = table.rows.length === 0;
    if (table.rows.length)
      container.append(tableElement(table, `${container.id}-titulo`));
  };
  const showNotes = (list, notes) => list.replaceChildren(...notes.map((note) => {
    const item = document.createElement('li');
    item.textContent = note;
    return item;
  }));
  // A section's form: `ask.module` answers the question its `ask.fields`
  // read; `show.answer` shows an answer, `show.refused` lets go of a refused
  // one's lists, `clear` empties what was shown. Gives a function that says
  // what the answer shown was asked, and when.
  const schedule = ({form, message, ask, show, clear}) => {
    let shown = null;
    const inputs = [...$(form).querySelectorAll('input, select, textarea')];
    $(form).addEventListener('submit', (event) => {
      event.preventDefault();
      const asked = {};
      for (const [key, id] of Object.entries(ask.fields)) {
        const input = $(id);
        asked[key] = input.type === 'checkbox' ? input.checked : input.value;
      }
      const figures = ask.module(asked);
      if (figures.status !== 0) {
        show.refused(figures);
        shown = null;
        clear();
        showMessage($(message), inputs, figures.message);
        markInvalid(figures.field);
        announce(figures.message);
        return;
      }
      showMessage($(message), inputs, '');
      shown = {asked, made: new Date()};
      show.answer(figures);
      announce(figures.announcement);
    });
    $(form).addEventListener('input', () => {
      if (shown === null && $(message).hidden)
        return;
      shown = null;
      clear();
      showMessage($(message), inputs, '');
      announce('');
    });
    return () => shown;
  };
  const printSchedule = (write, shown) => {
    if (shown)
      printPage((moment) => write(shown.asked, moment), shown.made, true);
  };

  const clearYearly = () => {
    $('anual-imprimir').disabled = true;
    for (const id of ['anual-final', 'anual-debido'])
      showFigure(id, '');
    setScheduleCopy('anual-copiar-final', '');
    setScheduleCopy('anual-copiar-debido', '');
    $('anual-campo-debido').hidden = true;
    $('anual-mes').textContent = '';
    $('anual-letra').textContent = '';
    showTable($('anual-tabla'), {rows: []});
    showTable($('anual-totales'), {rows: []});
    showNotes($('anual-notas'), []);
  };
  const yearlyShown = schedule({
    form: 'anual',
    message: 'anual-aviso',
    ask: {
      module: module.yearlyUpdates,
      fields: {amount: 'anual-importe', currency: 'anual-moneda', start: 'anual-inicio', reference: 'anual-referencia',
               stop: 'anual-hasta', document: 'anual-documento', signedOn: 'anual-firmado',
               granTenedor: 'anual-gran-tenedor', pactado: 'anual-pactado', sobreLimite: 'anual-sobre-limite',
               soloAlAlza: 'anual-solo-alza', paid: 'anual-pagado', payments: 'anual-pagos',
               owedFrom: 'anual-debido-desde'},
    },
    show: {
      refused: (figures) => {
        tableOf(figures.steps);
        tableOf(figures.owedYears);
        figures.notes.delete();
      },
      answer: (figures) => {
        showFigure('anual-final', figures.finalText);
        setScheduleCopy('anual-copiar-final', figures.final);
        $('anual-mes').textContent = figures.finalLabel;
        $('anual-letra').textContent = figures.words;
        $('anual-campo-debido').hidden = !figures.owed;
        showFigure('anual-debido', figures.owedText);
        setScheduleCopy('anual-copiar-debido', figures.owed);
        showTable($('anual-tabla'), tableOf(figures.steps));
        showTable($('anual-totales'), tableOf(figures.owedYears));
        showNotes($('anual-notas'), listOf(figures.notes));
        $('anual-imprimir').disabled = false;
      },
    },
    clear: clearYearly,
  });
  // A housing lease's answers are asked only of a housing lease.
  $('anual-documento').addEventListener('input', () => {
    $('anual-vivienda').hidden = $('anual-documento').value !== 'vivienda';
  });
  $('anual-imprimir').addEventListener('click', () => printSchedule(module.yearlyJustificante, yearlyShown()));

  const clearInterest = () => {
    $('intereses-imprimir').disabled = true;
    for (const id of ['intereses-adeudado', 'intereses-devengados'])
      showFigure(id, '');
    setScheduleCopy('intereses-copiar-adeudado', '');
    setScheduleCopy('intereses-copiar-devengados', '');
    $('intereses-letra').textContent = '';
    showTable($('intereses-tabla'), {rows: []});
    showNotes($('intereses-notas'), []);
  };
  const interestShown = schedule({
    form: 'intereses',
    message: 'intereses-aviso',
    ask: {
      module: module.liquidation,
      fields: {principal: 'intereses-capital', currency: 'intereses-moneda', kind: 'intereses-clase',
               from: 'intereses-desde', to: 'intereses-hasta', judgment: 'intereses-sentencia',
               rateAtStart: 'intereses-tipo-inicio', payments: 'intereses-pagos'},
    },
    show: {
      refused: (figures) => {
        tableOf(figures.table);
        figures.notes.delete();
      },
      answer: (figures) => {
        showFigure('intereses-adeudado', figures.owedText);
        setScheduleCopy('intereses-copiar-adeudado', figures.owed);
        $('intereses-letra').textContent = figures.words;
        showFigure('intereses-devengados', figures.interestText);
        setScheduleCopy('intereses-copiar-devengados', figures.interest);
        showTable($('intereses-tabla'), tableOf(figures.table));
        showNotes($('intereses-notas'), listOf(figures.notes));
        $('intereses-imprimir').disabled = false;
      },
    },
    clear: clearInterest,
  });
  // The judgment is asked only of procesal interest, the rate at the start only of demora.
  $('intereses-clase').addEventListener('input', () => {
    $('intereses-campo-sentencia').hidden = $('intereses-clase').value !== 'procesal';
    $('intereses-campo-tipo').hidden = $('intereses-clase').value !== 'demora';
  });
  $('intereses-imprimir').addEventListener('click', () => printSchedule(module.interestJustificante, interestShown()));

  for (const id of ['convertir', 'actualizar', 'anual-calcular', 'intereses-calcular'])
    $(id).disabled = false;
  document.documentElement.dataset.listo = 'true';
}

// The service worker keeps the page's files for offline use; it is
// registered once the page works, so that its downloads do not delay the
// first result.
// The module compiled by the page's head as it downloaded; where that failed
// (a host that does not send it as application/wasm), compiled from its bytes.
function instantiateWasm(imports, receiveInstance) {
  window.cambixCompiled
    .catch(() => fetch('cambix.wasm', {credentials: 'same-origin'})
      .then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes)))
    .then((compiled) => WebAssembly.instantiate(compiled, imports)
      .then((instance) => receiveInstance(instance, compiled)));
  return {};
}

// The forms sent while the module loaded (kept by the page's head) are
// answered now; a file chosen meanwhile is taken as if chosen now.
function answerKept() {
  if ($('fichero').files.length)
    $('fichero').dispatchEvent(new Event('change'));
  $('cargando').hidden = true;
  for (const form of window.cambixKept)
    form.requestSubmit();
  window.cambixKept.clear();
}

// A new version, installed by its worker, waits: the page says so and
// moves to it only when the user asks, never under their typing.
function offerNewVersion(registration) {
  const offer = () => {
    if (!registration.waiting || !navigator.serviceWorker.controller || !$('version-nueva').hidden)
      return;
    $('version-nueva').hidden = false;
    announce($('version-nueva-texto').textContent);
  };
  registration.addEventListener('updatefound', () => {
    const installing = registration.installing;
    installing.addEventListener('statechange', () => {
      if (installing.state === 'installed')
        offer();
    });
  });
  offer();
  $('recargar').addEventListener('click', () => {
    if (!registration.waiting) {
      location.reload();
      return;
    }
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), {once: true});
    registration.waiting.postMessage('skipWaiting');
  });
}

// The page's head loads this script without waiting for the page to be read.
const pageRead = new Promise((resolve) => {
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', resolve, {once: true});
  else
    resolve();
});

createCambix({instantiateWasm}).then((module) => pageRead.then(() => startPage(module))).then(() => {
  answerKept();
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').then(offerNewVersion);
});

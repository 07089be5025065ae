// SPDX-License-Identifier: MIT
// The page's wiring: it hands what the user types to the module (cambix.wasm,
// the same C++ as the desktop and cambix-convertir) and shows what the module
// answers. It reads, converts and writes nothing itself.
'use strict';

const $ = (id) => document.getElementById(id);

// The module's question (Question in module.cpp): every field, typed.
function question(fields) {
  return {amount: '', from: '', to: '', rate: '', triangulation: '', update: false, ipcFrom: '', ipcTo: '', inWords: false,
          ...fields};
}

// What the conversion form asks, but the amount.
function conversionFields() {
  const direction = document.querySelector('input[name="sentido"]:checked').value;
  const [from, to] = direction === 'otras' ? [$('de').value, $('a').value] : direction.split(':');
  const fields = {from, to};
  if (direction === 'otras')
    fields.triangulation = $('triangulacion').value.trim();
  // The rate is the peseta's: it goes with a conversion that has one, when
  // the user typed one (the justificante tells a typed rate from the default).
  if ((from === 'ESP' || to === 'ESP') && $('tasa').value !== $('tasa').defaultValue)
    fields.rate = $('tasa').value.trim();
  return fields;
}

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

function showMessage(element, field, text) {
  element.textContent = text;
  element.hidden = !text;
  if (field)
    field.setAttribute('aria-invalid', text ? 'true' : 'false');
}

function announce(text) {
  // A new text in the live region is read even when it repeats the last.
  const region = $('anuncio');
  region.textContent = '';
  requestAnimationFrame(() => { region.textContent = text; });
}

function startPage(module) {
  const names = {};
  for (let list = module.currencies(), i = 0; i < list.size(); ++i) {
    const currency = list.get(i);
    names[currency.code] = currency.name;
    for (const [select, chosen] of [[$('de'), 'DEM'], [$('a'), 'EUR']]) {
      const option = new Option(`${currency.code}: ${currency.name}`, currency.code);
      option.selected = currency.code === chosen;
      select.add(option);
    }
  }
  const convertOne = (asked) => module.convert(question(asked));

  // --- One amount ---------------------------------------------------------
  let last = null; // the last conversion, for the justificante
  const clearResults = () => {
    for (const id of ['resultado', 'exacto', 'pagar', 'letra'])
      $(id).value = '';
    $('imprimir').disabled = true;
    last = null;
  };
  const showRate = (figures) => {
    $('nota-tasa').textContent = figures.rateNote;
    $('nota-tasa').classList.toggle('aviso', !figures.lawfulRate);
  };
  $('conversion').addEventListener('submit', (event) => {
    event.preventDefault();
    const asked = {...conversionFields(), amount: $('importe').value};
    const figures = convertOne(asked);
    // A usage error is the options': of this form, only the rate is typed.
    $('tasa').setAttribute('aria-invalid', figures.status === 2 ? 'true' : 'false');
    if (figures.status !== 0) {
      clearResults();
      showMessage($('aviso'), figures.status === 1 ? $('importe') : null, figures.message);
      announce(figures.message);
      return;
    }
    showRate(figures);
    showMessage($('aviso'), $('importe'), '');
    const unit = names[figures.to];
    $('resultado').value = `${figures.shown} ${unit}`;
    $('exacto').value = `${figures.full} ${unit}`;
    $('pagar').value = `${figures.payable} ${unit}`;
    // The words come a moment later (the first time, libnumbertext loads its rules).
    $('letra').value = '';
    // On a phone the results are below the fold: they come into view.
    $('resultados').scrollIntoView({block: 'nearest'});
    // The justificante records a conversion between pesetas and euros, as the desktop's.
    $('imprimir').disabled = !['ESP', 'EUR'].includes(figures.from) || !['ESP', 'EUR'].includes(figures.to);
    const converted = last = {asked, made: new Date()};
    setTimeout(() => {
      if (last !== converted)
        return;
      const words = convertOne({...asked, inWords: true}).words;
      $('letra').value = words;
      announce(`Resultado: ${figures.shown} ${unit}. Importe a pagar: ${figures.payable} ${unit}.` +
               (words ? ` En letra: ${words}.` : ''));
    });
  });
  document.querySelectorAll('input[name="sentido"]').forEach((radio) => radio.addEventListener('change', () => {
    $('otras').hidden = radio.value !== 'otras' || !radio.checked;
    clearResults();
  }));

  // --- The justificante ---------------------------------------------------
  // The page the module writes, as the desktop's: its title, rows, sections
  // and footer, laid out on A4 and printed. `ask` gives the module's page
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
  let lastUpdate = null; // the last update shown, for its justificante
  const range = module.ipcRange();
  $('ipc-hasta').value = range.last;
  $('ipc-fuente').textContent = `${range.source} ${range.note}`;
  $('ipc').addEventListener('submit', (event) => {
    event.preventDefault();
    // The currency updated to is the library's: the one in force in the month updated to.
    const asked = {amount: $('ipc-importe').value, from: $('ipc-moneda').value, update: true,
                   ipcFrom: $('ipc-desde').value.trim(), ipcTo: $('ipc-hasta').value.trim(), inWords: true};
    const figures = convertOne(asked);
    if (figures.status !== 0) {
      lastUpdate = null;
      $('ipc-imprimir').disabled = true;
      $('ipc-resultado').value = '';
      $('ipc-variacion').textContent = '';
      $('ipc-letra').textContent = '';
      showMessage($('ipc-aviso'), $('ipc-importe'), figures.message);
      announce(figures.message);
      return;
    }
    showMessage($('ipc-aviso'), $('ipc-importe'), '');
    lastUpdate = {asked, made: new Date()};
    $('ipc-imprimir').disabled = false;
    $('ipc-resultado').value = `${figures.payable} ${names[figures.to]}`;
    $('ipc-variacion').textContent = figures.variation;
    $('ipc-letra').textContent = figures.words;
    announce(`Importe actualizado: ${figures.payable} ${names[figures.to]}. ${figures.variation}.`);
  });

  $('ipc-imprimir').addEventListener('click', () => printRecord(module.ipcJustificante, lastUpdate, true));

  // --- A CSV file -----------------------------------------------------------
  let file = null;
  let worker = null;
  let download = null;
  const choose = (chosen) => {
    file = chosen;
    $('convertir-csv').disabled = !file;
    $('csv-estado').textContent = file ? `Elegido: ${file.name}` : '';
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
  $('csv').addEventListener('submit', (event) => {
    event.preventDefault();
    if (!file)
      return;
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
    worker = worker || new Worker('worker.js');
    if (download)
      URL.revokeObjectURL(download);
    $('descarga').hidden = true;
    $('csv-mensajes').hidden = true;
    $('progreso').hidden = false;
    $('progreso').value = 0;
    $('convertir-csv').disabled = true;
    $('csv-estado').textContent = `Convirtiendo ${file.name}…`;
    const name = file.name.replace(/(\.[^.]*)?$/, '-convertido$1');
    worker.onmessage = ({data}) => {
      if (data.progress !== undefined) {
        $('progreso').value = data.progress;
        return;
      }
      $('progreso').hidden = true;
      $('convertir-csv').disabled = false;
      $('csv-mensajes').textContent = data.messages;
      $('csv-mensajes').hidden = !data.messages;
      const verdicts = {0: 'Convertido.', 1: 'Convertido, con importes rechazados: vea los mensajes.',
                        2: 'No se ha convertido: vea el mensaje.'};
      $('csv-estado').textContent = verdicts[data.status] || 'No se ha convertido.';
      if (data.status !== 2) {
        download = URL.createObjectURL(data.output);
        $('descarga').href = download;
        $('descarga').download = name;
        $('descarga').textContent = `Descargar ${name}`;
        $('descarga').hidden = false;
      }
    };
    worker.postMessage({file, options});
  });

  for (const id of ['convertir', 'actualizar'])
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

createCambix({instantiateWasm}).then(startPage).then(() => {
  answerKept();
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').then(offerNewVersion);
});

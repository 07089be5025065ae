// SPDX-License-Identifier: MIT
'use strict';
createCambix().then(() => { window.cambixFirstResult = performance.now(); });

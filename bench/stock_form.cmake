# SPDX-License-Identifier: MIT
# cmake -DIN=<form.ui> -DOUT=<stock.ui> -P stock_form.cmake
# The same form on Qt's own widgets: the promoted classes become the stock
# classes they extend, and the form class gets a "Stock" prefix so that its
# Ui class can live in one program beside the real one.
file(READ "${IN}" form)
string(REGEX REPLACE "<customwidgets>.*</customwidgets>" "" form "${form}")
string(REPLACE "class=\"platform::Label\"" "class=\"QLabel\"" form "${form}")
string(REPLACE "class=\"platform::KindButton\"" "class=\"QPushButton\"" form "${form}")
string(REPLACE "class=\"platform::MaskEdit\"" "class=\"QLineEdit\"" form "${form}")
string(REPLACE "class=\"platform::AmountEdit\"" "class=\"QLineEdit\"" form "${form}")
string(REGEX REPLACE "<class>([A-Za-z0-9_]+)</class>" "<class>Stock\\1</class>" form "${form}")
if(form MATCHES "class=\"platform::")
  message(FATAL_ERROR "${IN} uses a promoted class this script does not know")
endif()
file(WRITE "${OUT}" "${form}")

# Assembles the rich text editor's page from its template, the editor's style sheet and script and the
# page's bridge script: cmake -DTEMPLATE=... -DCSS=... -DJS=... -DBRIDGE=... -DOUTPUT=... -P <this file>.
file(READ ${TEMPLATE} _page)
file(READ ${CSS} _css)
file(READ ${JS} _js)
file(READ ${BRIDGE} _bridge)
string(REPLACE "@JODIT_CSS@" "${_css}" _page "${_page}")
string(REPLACE "@BRIDGE_JS@" "${_bridge}" _page "${_page}")
string(REPLACE "@JODIT_JS@" "${_js}" _page "${_page}")
file(WRITE ${OUTPUT} "${_page}")

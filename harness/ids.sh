# Sourced by the harness scripts: the control ids of resources/resource.h as
# shell variables (IDC_START=1018, ...), so the scripts name the controls they
# drive as the code does; IDOK and IDCANCEL are the dialogs' OK and Cancel buttons,
# IDYES and IDNO a question's Yes and No.
vexi_ids_header=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/resources/resource.h
while read -r _ name value; do
  [[ $value =~ ^[0-9]+$ ]] && printf -v "$name" '%s' "$value"
done < <(grep '^#define IDC_' "$vexi_ids_header")
IDOK=1
IDCANCEL=2
IDYES=6
IDNO=7
unset vexi_ids_header

# A Tk entry that keeps its selection to itself (exportselection 0): only its
# copy keys, Ctrl+C and Ctrl+Insert, reach the text.  The title is "tk-entry".
#   wish tk_entry.tcl WORD
wm title . "tk-entry"
wm geometry . +100+400
entry .e -exportselection 0
.e insert 0 [lindex $argv 0]
pack .e
focus -force .e
.e selection range 0 end

# A key logger over a Tk entry that keeps its selection to itself, so that
# only its copy keys reach the text: every key press it gets is written to
# standard output with its modifier state (4 is Control), and its text
# after each key.  The title is "key-log".
#   wish key_log.tcl WORD
wm title . "key-log"
wm geometry . +100+400
entry .e -exportselection 0
.e insert 0 [lindex $argv 0]
pack .e
bind .e <KeyPress> {puts "press %K %s"; flush stdout}
bind .e <KeyRelease> {+puts "text [.e get]"; flush stdout}
focus -force .e
.e selection range 0 end

# Copies a text file with Windows line ends, for the people who open it with Notepad:
#   cmake -DIN=LICENSE -DOUT=LICENSE.txt -P windows-text.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")

chcp 936
set "path=%path%;C:\50%%\codecs\"
"C:\50%%\mencoder.exe" -noodml "D:\100%%\a.avi" -o "D:\100%%\%%ma.avi" -ofps 18.000 -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1 -ovc xvid -xvidencopts bitrate=384 -srate 44100 -oac mp3lame -lameopts vbr=0 -lameopts br=128 -lameopts vol=0 -lameopts mode=0 -lameopts aq=7 -lameopts padding=3 -af volnorm -vf-add eq2=1%%
